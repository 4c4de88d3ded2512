#include "lessons2/EmailScreen.h"

namespace kestu::lessons2 {

EmailScreen::EmailScreen(Program& program, const ScreenTable& table, bool& firstPage, const char* firstPageName)
    : Screen(program, table),
      FirstPage(firstPage),
      FirstPageName(firstPageName),
      KESTU_ELEMENT(1),
      KESTU_ELEMENT(2),
      KESTU_ELEMENT(3),
      KESTU_ELEMENT(4),
      KESTU_ELEMENT(5),
      KESTU_ELEMENT(6),
      KESTU_ELEMENT(7) {
    FirstPage = false;  // fresh in every program, even a second one in the same process
    bindMouseMove(Image1, &EmailScreen::Image1MouseMove);
    bindMouseMove(Image2, &EmailScreen::Image2MouseMove);
    bindMouseMove(Image4, &EmailScreen::Image4MouseMove);
    bindMouseMove(Image3, &EmailScreen::Image3MouseMove);
    bindMouseMove(Image5, &EmailScreen::Image5MouseMove);
    bindClick(Image6, &EmailScreen::Image6Click);
    bindClick(Image7, &EmailScreen::Image7Click);
    bindClose(&EmailScreen::FormClose);
    bindActivate(&EmailScreen::FormActivate);
}

// Closing always leaves page 1 on screen; the flag follows here, once per opening.
void EmailScreen::FormActivate() { FirstPage = true; }

// Arrows: the normal arrow gives way to its glowing twin.

void EmailScreen::Image4MouseMove() {
    Image4.Hide();
    Image7.Show();
}

void EmailScreen::Image3MouseMove() {
    Image3.Hide();
    Image6.Show();
}

// Highlight reset: only the arrow of the page shown comes back.
void EmailScreen::Image1MouseMove() {
    if (FirstPage) {
        Image7.Hide();
        Image4.Show();
    }
    if (!FirstPage) {
        Image6.Hide();
        Image3.Show();
    }
}

// The pages reset their own arrow.

void EmailScreen::Image2MouseMove() {
    Image7.Hide();
    Image4.Show();
}

void EmailScreen::Image5MouseMove() {
    Image6.Hide();
    Image3.Show();
}

// Page turns.

void EmailScreen::Image7Click() {
    FirstPage = false;
    Image4.Hide();
    Image7.Hide();
    Image2.Hide();
    Image5.Show();
    Image3.Show();
}

void EmailScreen::Image6Click() {
    FirstPage = true;
    Image3.Hide();
    Image6.Hide();
    Image5.Hide();
    Image2.Show();
    Image4.Show();
}

// Back to page 1 for the next opening; a glowing forward arrow stays as it is.
void EmailScreen::FormClose() {
    Image3.Hide();
    Image6.Hide();
    Image5.Hide();
    Image2.Show();
    Image4.Show();
}

}  // namespace kestu::lessons2
