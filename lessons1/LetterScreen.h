// The screens of the enquiry letter and of the reply (TForm6 to TForm9 of
// lessons1) behave alike: six expression lines; a click on a highlighted line
// marks its part of the sample letter and opens its explanation panel, until
// the close mark is clicked. Each screen keeps its own flag.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class LetterScreen : public Screen {
public:
    LetterScreen(Program& program, const ScreenTable& table, bool& shown, const char* shownName);

    std::vector<Var> vars() const override { return {{ShownName, Shown, true}}; }

    // The screen's unit variable: an explanation (marker, panel and close mark) is on screen.
    bool& Shown;
    const char* const ShownName;

    Element &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9, &Image10, &Image11,
        &Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22,
        &Image23, &Image24, &Image25, &Image26, &Image27;
    // Every marker and panel, in ascending order.
    const Group Explanation{&Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24, &Image25};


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
    void Image12MouseMove();
    void Image13MouseMove();
    // Open an explanation; the close mark.
    void Image8Click();
    void Image9Click();
    void Image10Click();
    void Image11Click();
    void Image12Click();
    void Image13Click();
    void Image26MouseMove();
    void Image27Click();
};

}  // namespace kestu::lessons1
