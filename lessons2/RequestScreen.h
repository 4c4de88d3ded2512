// The letter of request screens (TForm2 and TForm3 of lessons2) behave alike:
// five kinds of addressee; a click on a highlighted one shows its advice panel
// and its phrase sheet in place of any other addressee's.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class RequestScreen : public Screen {
public:
    RequestScreen(Program& program, const ScreenTable& table);

    Element &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9, &Image10, &Image11,
        &Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21;

    // Highlight reset, addressee items, twins.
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
    // Choose an addressee.
    void Image7Click();
    void Image8Click();
    void Image9Click();
    void Image10Click();
    void Image11Click();
    // Every opening starts with no panels shown.
    void FormClose();
};

}  // namespace kestu::lessons2
