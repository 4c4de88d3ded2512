#include "lessons2/PaymentScreen.h"

namespace kestu::lessons2 {

PaymentScreen::PaymentScreen(Program& program, const ScreenTable& table)
    : Screen(program, table),
      KESTU_ELEMENT(1),
      KESTU_ELEMENT(2),
      KESTU_ELEMENT(3),
      KESTU_ELEMENT(4),
      KESTU_ELEMENT(5),
      KESTU_ELEMENT(6),
      KESTU_ELEMENT(7),
      KESTU_ELEMENT(8),
      KESTU_ELEMENT(9),
      KESTU_ELEMENT(10),
      KESTU_ELEMENT(11),
      KESTU_ELEMENT(12),
      KESTU_ELEMENT(13) {
    bindClose(&PaymentScreen::FormClose);
    bindMouseMove(Image1, &PaymentScreen::Image1MouseMove);
    bindMouseMove(Image2, &PaymentScreen::Image2MouseMove);
    bindMouseMove(Image3, &PaymentScreen::Image3MouseMove);
    bindMouseMove(Image4, &PaymentScreen::Image4MouseMove);
    bindMouseMove(Image5, &PaymentScreen::Image5MouseMove);
    bindMouseMove(Image6, &PaymentScreen::Image6MouseMove);
    bindMouseMove(Image7, &PaymentScreen::Image7MouseMove);
    bindMouseMove(Image8, &PaymentScreen::Image8MouseMove);
    bindMouseMove(Image9, &PaymentScreen::Image9MouseMove);
    bindClick(Image6, &PaymentScreen::Image6Click);
    bindClick(Image7, &PaymentScreen::Image7Click);
    bindClick(Image8, &PaymentScreen::Image8Click);
    bindClick(Image9, &PaymentScreen::Image9Click);
}

// Highlight reset: every button back to its normal look; the letter stays.
void PaymentScreen::Image1MouseMove() {
    Hide({&Image6, &Image7, &Image8, &Image9});
    Show({&Image2, &Image3, &Image4, &Image5});
}

// Buttons: the button gives way to its twin.

void PaymentScreen::Image2MouseMove() {
    Image2.Hide();
    Image6.Show();
}

void PaymentScreen::Image3MouseMove() {
    Image3.Hide();
    Image7.Show();
}

void PaymentScreen::Image4MouseMove() {
    Image4.Hide();
    Image8.Show();
}

void PaymentScreen::Image5MouseMove() {
    Image5.Hide();
    Image9.Show();
}

// Twins: each resets the other three, for a pointer passing straight from
// one button to the next.

void PaymentScreen::Image6MouseMove() {
    Hide({&Image7, &Image8, &Image9});
    Show({&Image3, &Image4, &Image5});
}

void PaymentScreen::Image7MouseMove() {
    Hide({&Image6, &Image8, &Image9});
    Show({&Image2, &Image4, &Image5});
}

void PaymentScreen::Image8MouseMove() {
    Hide({&Image6, &Image7, &Image9});
    Show({&Image2, &Image3, &Image5});
}

void PaymentScreen::Image9MouseMove() {
    Hide({&Image6, &Image7, &Image8});
    Show({&Image2, &Image3, &Image4});
}

// Letter k replaces whichever letter was on the sheet.

void PaymentScreen::Image6Click() {
    Hide({&Image11, &Image12, &Image13});
    Image10.Show();
}

void PaymentScreen::Image7Click() {
    Hide({&Image10, &Image12, &Image13});
    Image11.Show();
}

void PaymentScreen::Image8Click() {
    Hide({&Image10, &Image11, &Image13});
    Image12.Show();
}

void PaymentScreen::Image9Click() {
    Hide({&Image10, &Image11, &Image12});
    Image13.Show();
}

// Buttons and twins are left as they are: a highlight present at close stays.
void PaymentScreen::FormClose() {
    Hide({&Image10, &Image11, &Image12, &Image13});
}

}  // namespace kestu::lessons2
