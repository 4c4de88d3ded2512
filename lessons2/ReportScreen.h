// Section 9 of lessons2, the meeting report (TForm6 in Russian, TForm7 in
// Uzbek): five buttons, each showing one part of an example report on the
// panel at the right. Every opening starts with the panel empty.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class ReportScreen : public Screen {
public:
    ReportScreen(Program& program, const ScreenTable& table);

    Element &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9, &Image10, &Image11,
        &Image12, &Image13, &Image14, &Image15, &Image16;

    // Highlight reset, buttons, twins.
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
    // Show report part k in place of the others.
    void Image7Click();
    void Image8Click();
    void Image9Click();
    void Image10Click();
    void Image11Click();
    void FormClose();
};

}  // namespace kestu::lessons2
