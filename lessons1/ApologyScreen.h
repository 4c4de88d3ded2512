// The apology letter screens (TForm12 in Russian, TForm13 in Uzbek): five
// expression lines whose twins are numbered from the bottom up (line 1's twin
// is Image11, line 5's Image7); a click on a highlighted line puts its page of
// phrases on the sheet, item 4 with two page numbers, until Clear is clicked.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class ApologyScreen : public Screen {
public:
    ApologyScreen(Program& program, const ScreenTable& table, bool& shown, const char* shownName);

    std::vector<Var> vars() const override { return {{ShownName, Shown, true}}; }
    // Left and Right click the page numbers of item 4.
    std::vector<Pager> pagers() override { return {{{}, {}, {{&Image20, &Image22}, {&Image21, &Image23}}}}; }

    // The screen's unit variable: an explanation (page and Clear button) is on screen.
    bool& Shown;
    const char* const ShownName;

    Element &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9, &Image10, &Image11,
        &Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22,
        &Image23;
    // Every page and pager picture, in ascending order.
    const Group Explanation{&Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22, &Image23};


    // Highlight reset, expression lines, twins.
    void Image1MouseMove();
    void Image2MouseMove();
    void Image3MouseMove();
    void Image4MouseMove();
    void Image5MouseMove();
    void Image6MouseMove();
    void Image7MouseMove();
    void Image8MouseMove();
    void Image9MouseMove();
    void Image10MouseMove();
    void Image11MouseMove();
    // Open an item (Image11 opens item 1, Image7 item 5); Clear.
    void Image7Click();
    void Image8Click();
    void Image9Click();
    void Image10Click();
    void Image11Click();
    void Image12MouseMove();
    void Image13Click();
    // Page numbers of item 4.
    void Image20Click();
    void Image21Click();

private:
    // The clearing steps every item opens with.
    void openItem();
};

}  // namespace kestu::lessons1
