// Section 2 of lessons1, the basic expressions of business correspondence
// (TForm4 in Russian, TForm5 in Uzbek): pointing at one of 14 topics shows its
// panel of expressions; a click pins the panel and kills the list until the
// release arrow is clicked. The two screens differ only in the release.
#pragma once

#include <array>

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class ExpressionsScreen : public Screen {
public:
    static constexpr int kTopics = 14;

    ExpressionsScreen(Program& program, const ScreenTable& table);

    // The release arrow shows its lit twin only under the hand: Tab reaches
    // it while a topic is pinned, and Escape releases as its click does
    // before a second Escape closes the section.
    std::vector<Element*> returnArrow() override { return {&Image45, &Image44}; }
    std::vector<std::vector<Element*>> reaches() const override { return {{&Image45, &Image44}}; }

    // Pinned mode is Image44 being enabled; the screen keeps no variable of its own.
    Element &Image1, &Image44, &Image45;
    // By topic 1..14 (index 0 unused): line Image(t+1), highlighted line
    // Image(t+15), expression panel Image(t+29).
    std::array<Element*, kTopics + 1> Line{}, Highlighted{}, Panel{};

    void Image1MouseMove();
    void Image44MouseMove();
    virtual void Image45Click();
    void LineMouseMove(int topic);         // Image2MouseMove .. Image15MouseMove
    void HighlightedMouseMove(int topic);  // Image16MouseMove .. Image29MouseMove
    void HighlightedClick(int topic);      // Image16Click .. Image29Click
};

}  // namespace kestu::lessons1
