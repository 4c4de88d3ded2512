// The payment demand letter screens (TForm4 and TForm5 of lessons2) behave
// alike: four buttons; a click on a highlighted one shows its sample letter on
// the sheet in place of any other.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class PaymentScreen : public Screen {
public:
    PaymentScreen(Program& program, const ScreenTable& table);

    Element &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9, &Image10, &Image11,
        &Image12, &Image13;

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
    // Show a sample letter.
    void Image6Click();
    void Image7Click();
    void Image8Click();
    void Image9Click();
    // Every opening starts with the sheet empty.
    void FormClose();
};

}  // namespace kestu::lessons2
