// Section 12 of lessons2, holiday greetings (TForm12 in Russian, TForm13 in
// Uzbek): advice on the backdrop, and a frame that shows either the
// explanation page or the examples page, turned by the examples and back
// buttons beneath it. Every opening starts on the explanation page. Each
// screen keeps its own flag.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class GreetingsScreen : public Screen {
public:
    GreetingsScreen(Program& program, const ScreenTable& table, bool& examplesShown, const char* examplesShownName);

    std::vector<Var> vars() const override { return {{ExamplesShownName, ExamplesShown, true}}; }
    // Two pages: Right clicks the examples button, Left the back button.
    std::vector<Pager> pagers() override { return {{{&Image6, &Image5}, {&Image4, &Image3}, {}}}; }

    // The screen's unit variable: the examples page is on display.
    bool& ExamplesShown;
    const char* const ExamplesShownName;

    Element &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7;

    void FormActivate();
    void FormClose();
    void Image1MouseMove();
    void Image2MouseMove();
    void Image3MouseMove();
    void Image5MouseMove();
    void Image7MouseMove();
    void Image4Click();
    void Image6Click();
};

}  // namespace kestu::lessons2
