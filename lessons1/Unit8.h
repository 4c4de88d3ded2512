// TForm8 of lessons1: the reply to an enquiry, in Russian. Six expression lines;
// a click on a highlighted line marks its part of the sample letter and opens
// its explanation panel, until the close mark is clicked.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

// An explanation (marker, panel and close mark) is on screen.
extern bool Form8Shown;

class TForm8 : public Screen {
public:
    explicit TForm8(Program& program);

    std::vector<Var> vars() const override { return {{"Form8Shown", Form8Shown, true}}; }

    Element &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9, &Image10, &Image11,
        &Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22,
        &Image23, &Image24, &Image25, &Image26, &Image27;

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

extern TForm8* Form8;

}  // namespace kestu::lessons1
