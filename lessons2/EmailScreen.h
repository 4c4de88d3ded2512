// Section 10 of lessons2, business e-mail (TForm8 in Uzbek, TForm9 in
// Russian): a reader of two pages with a forward arrow on page 1 and a back
// arrow on page 2. Every opening starts on page 1. Each screen keeps its own
// page flag.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class EmailScreen : public Screen {
public:
    EmailScreen(Program& program, const ScreenTable& table, bool& firstPage, const char* firstPageName);

    std::vector<Var> vars() const override { return {{FirstPageName, FirstPage, true}}; }
    // Left and Right click the back and forward arrows.
    std::vector<Pager> pagers() override { return {{{&Image6, &Image3}, {&Image7, &Image4}, {}}}; }

    // The screen's unit variable: page 1 is shown (false while page 2 is).
    bool& FirstPage;
    const char* const FirstPageName;

    Element &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7;

    void FormActivate();
    void FormClose();
    void Image1MouseMove();
    void Image2MouseMove();
    void Image3MouseMove();
    void Image4MouseMove();
    void Image5MouseMove();
    void Image6Click();
    void Image7Click();
};

}  // namespace kestu::lessons2
