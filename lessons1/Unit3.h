// TForm3: section 1, the general rules of a business letter, in Russian.
// Five rules shown one at a time on the left; the sample letter on the right
// grows part by part as the rules advance.
#pragma once

#include <cstdint>

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

// The rule on display, 0 to 4 (rule Form3Page + 1); kept between openings.
extern std::uint8_t Form3Page;

class TForm3 : public Screen {
public:
    explicit TForm3(Program& program);
    void FormClose() override;
    std::vector<Var> vars() const override { return {{"Form3Page", Form3Page, false}}; }

    Element &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9, &Image10, &Image11,
        &Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image18;

    void Image1MouseMove();
    void Image2MouseMove();
    void Image9MouseMove();
    void Image11MouseMove();
    void Image10Click();
    void Image12Click();
};

extern TForm3* Form3;

}  // namespace kestu::lessons1
