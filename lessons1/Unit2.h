// TForm2 of lessons1: section 1, the general rules of a business letter, in Uzbek.
#pragma once

#include <cstdint>

#include "lessons1/RulesScreen.h"

namespace kestu::lessons1 {

// The rule on display, 0 to 4 (rule Form2Page + 1); kept between openings.
extern std::uint8_t Form2Page;

class TForm2 : public RulesScreen {
public:
    explicit TForm2(Program& program);
    ~TForm2() override;
    // The Uzbek heading laid over the backdrop's Russian one.
    Element& Image19;
};

extern TForm2* Form2;

}  // namespace kestu::lessons1
