// TForm5: section 2, the basic expressions of business correspondence, in Uzbek.
// Pointing at one of 14 topics shows its panel of expressions; a click pins
// the panel and kills the list until the release arrow is clicked.
#pragma once

#include <array>

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class TForm5 : public Screen {
public:
    static constexpr int kTopics = 14;

    explicit TForm5(Program& program);

    // Pinned mode is Image44 being enabled; the screen keeps no variable of its own.
    Element &Image1, &Image44, &Image45;
    // By topic 1..14 (index 0 unused): line Image(t+1), highlighted line
    // Image(t+15), expression panel Image(t+29).
    std::array<Element*, kTopics + 1> Line{}, Highlighted{}, Panel{};

    void Image1MouseMove();
    void Image44MouseMove();
    void Image45Click();
    void LineMouseMove(int topic);         // Image2MouseMove .. Image15MouseMove
    void HighlightedMouseMove(int topic);  // Image16MouseMove .. Image29MouseMove
    void HighlightedClick(int topic);      // Image16Click .. Image29Click
};

extern TForm5* Form5;

}  // namespace kestu::lessons1
