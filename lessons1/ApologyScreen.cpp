#include "lessons1/ApologyScreen.h"

namespace kestu::lessons1 {

ApologyScreen::ApologyScreen(Program& program, const ScreenTable& table, bool& shown, const char* shownName)
    : Screen(program, table),
      Shown(shown),
      ShownName(shownName),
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
      KESTU_ELEMENT(13),
      KESTU_ELEMENT(14),
      KESTU_ELEMENT(15),
      KESTU_ELEMENT(16),
      KESTU_ELEMENT(17),
      KESTU_ELEMENT(18),
      KESTU_ELEMENT(19),
      KESTU_ELEMENT(20),
      KESTU_ELEMENT(21),
      KESTU_ELEMENT(22),
      KESTU_ELEMENT(23) {
    Shown = false;  // fresh in every program, even a second one in the same process
    bindMouseMove(Image1, &ApologyScreen::Image1MouseMove);
    bindMouseMove(Image2, &ApologyScreen::Image2MouseMove);
    bindMouseMove(Image3, &ApologyScreen::Image3MouseMove);
    bindMouseMove(Image4, &ApologyScreen::Image4MouseMove);
    bindMouseMove(Image5, &ApologyScreen::Image5MouseMove);
    bindMouseMove(Image6, &ApologyScreen::Image6MouseMove);
    bindMouseMove(Image7, &ApologyScreen::Image7MouseMove);
    bindMouseMove(Image8, &ApologyScreen::Image8MouseMove);
    bindMouseMove(Image9, &ApologyScreen::Image9MouseMove);
    bindMouseMove(Image10, &ApologyScreen::Image10MouseMove);
    bindMouseMove(Image11, &ApologyScreen::Image11MouseMove);
    bindMouseMove(Image12, &ApologyScreen::Image12MouseMove);
    bindClick(Image7, &ApologyScreen::Image7Click);
    bindClick(Image8, &ApologyScreen::Image8Click);
    bindClick(Image9, &ApologyScreen::Image9Click);
    bindClick(Image10, &ApologyScreen::Image10Click);
    bindClick(Image11, &ApologyScreen::Image11Click);
    bindClick(Image13, &ApologyScreen::Image13Click);
    bindClick(Image20, &ApologyScreen::Image20Click);
    bindClick(Image21, &ApologyScreen::Image21Click);
}

// Highlight reset. Clear is put back only while an explanation is open;
// otherwise it stays hidden.
void ApologyScreen::Image1MouseMove() {
    Hide({&Image7, &Image8, &Image9, &Image10, &Image11});
    Show({&Image2, &Image3, &Image4, &Image5, &Image6});
    if (Shown) {
        Image13.Hide();
        Image12.Show();
    }
}

// Expression lines: the line gives way to its twin, counted from the other end.

void ApologyScreen::Image2MouseMove() {
    Image2.Hide();
    Image11.Show();
}

void ApologyScreen::Image3MouseMove() {
    Image3.Hide();
    Image10.Show();
}

void ApologyScreen::Image4MouseMove() {
    Image4.Hide();
    Image9.Show();
}

void ApologyScreen::Image5MouseMove() {
    Image5.Hide();
    Image8.Show();
}

void ApologyScreen::Image6MouseMove() {
    Image6.Hide();
    Image7.Show();
}

// Twins: every other line back to normal, this one stays highlighted.

void ApologyScreen::Image11MouseMove() {
    Hide({&Image7, &Image8, &Image9, &Image10});
    Show({&Image3, &Image4, &Image5, &Image6});
}

void ApologyScreen::Image10MouseMove() {
    Hide({&Image7, &Image8, &Image9, &Image11});
    Show({&Image2, &Image4, &Image5, &Image6});
}

void ApologyScreen::Image9MouseMove() {
    Hide({&Image7, &Image8, &Image10, &Image11});
    Show({&Image2, &Image3, &Image5, &Image6});
}

void ApologyScreen::Image8MouseMove() {
    Hide({&Image7, &Image9, &Image10, &Image11});
    Show({&Image2, &Image3, &Image4, &Image6});
}

void ApologyScreen::Image7MouseMove() {
    Hide({&Image8, &Image9, &Image10, &Image11});
    Show({&Image2, &Image3, &Image4, &Image5});
}

// Open item k: its page (item 4 at page 1, with its pager) replaces whatever
// was open.

void ApologyScreen::openItem() {
    Shown = true;
    Image12.Show();
    Hide(Explanation);
}

void ApologyScreen::Image11Click() {
    openItem();
    Image14.Show();
}

void ApologyScreen::Image10Click() {
    openItem();
    Image15.Show();
}

void ApologyScreen::Image9Click() {
    openItem();
    Image16.Show();
}

void ApologyScreen::Image8Click() {
    openItem();
    Show({&Image17, &Image22, &Image21});
}

void ApologyScreen::Image7Click() {
    openItem();
    Image19.Show();
}

// Clear.

void ApologyScreen::Image12MouseMove() {
    Image12.Hide();
    Image13.Show();
}

void ApologyScreen::Image13Click() {
    Shown = false;
    Hide(Explanation);
    Image12.Hide();
    Image13.Hide();
}

// Item 4's page numbers. The current page's number is a picture without a
// click, so only the other page can be turned to.

void ApologyScreen::Image20Click() {
    Image20.Hide();
    Image23.Hide();
    Image22.Show();
    Image21.Show();
    Image18.Hide();
    Image17.Show();
}

void ApologyScreen::Image21Click() {
    Image21.Hide();
    Image22.Hide();
    Image23.Show();
    Image20.Show();
    Image17.Hide();
    Image18.Show();
}

}  // namespace kestu::lessons1
