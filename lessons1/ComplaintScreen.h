// The complaint letter screens (TForm10 in Russian, TForm11 in Uzbek): four
// expression lines; a click on a highlighted line puts its explanation page on
// the sheet stack, items 2 and 3 with a row of page numbers to turn their
// pages, until Clear is clicked. Each screen keeps its own flag; which page is
// up lives only in what is visible.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class ComplaintScreen : public Screen {
public:
    ComplaintScreen(Program& program, const ScreenTable& table, bool& shown, const char* shownName);

    std::vector<Var> vars() const override { return {{ShownName, Shown, true}}; }
    // Left and Right click the page numbers of item 2 or item 3.
    std::vector<Pager> pagers() override {
        return {{{}, {}, {{&Image19, &Image21}, {&Image20, &Image22}}},
                {{}, {}, {{&Image23, &Image26}, {&Image24, &Image27}, {&Image25, &Image28}}}};
    }

    // The screen's unit variable: an explanation (page and Clear button) is on screen.
    bool& Shown;
    const char* const ShownName;

    Element &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9, &Image10, &Image11,
        &Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22,
        &Image23, &Image24, &Image25, &Image26, &Image27, &Image28;
    // Every explanation page, in ascending order.
    const Group Pages{&Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image18};
    // The item 3 pager, normal and current-page numbers.
    const Group Pager3{&Image23, &Image24, &Image25, &Image26, &Image27, &Image28};
    // The three pages of item 3.
    const Group Pages3{&Image15, &Image16, &Image17};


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
    // Open an item; Clear.
    void Image6Click();
    void Image7Click();
    void Image8Click();
    void Image9Click();
    void Image10MouseMove();
    void Image11Click();
    // Page numbers of item 2 and of item 3.
    void Image19Click();
    void Image20Click();
    void Image23Click();
    void Image24Click();
    void Image25Click();

private:
    // The clearing steps every item opens with.
    void openItem();
};

}  // namespace kestu::lessons1
