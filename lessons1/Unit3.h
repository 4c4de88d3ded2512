// TForm3 of lessons1: section 1, the general rules of a business letter, in Russian.
#pragma once

#include <cstdint>

#include "lessons1/RulesScreen.h"

namespace kestu::lessons1 {

// The rule on display, 0 to 4 (rule Form3Page + 1); kept between openings.
extern std::uint8_t Form3Page;

class TForm3 : public RulesScreen {
public:
    explicit TForm3(Program& program);
    ~TForm3() override;};

extern TForm3* Form3;

}  // namespace kestu::lessons1
