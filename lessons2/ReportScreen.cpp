/*
 * Lets the reader pick one of five report parts with buttons that light up under the pointer.
 * Moving over a button swaps it for its twin, the twin takes the click, and the click puts the
 * matching part on the panel. Numbers step by five along that path: button Image3, twin Image8,
 * part Image13. The handlers read no flag and work purely by showing and hiding elements.
 */
#include "lessons2/ReportScreen.h"

namespace kestu::lessons2 {

ReportScreen::ReportScreen(Program& program, const ScreenTable& table)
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
      KESTU_ELEMENT(13),
      KESTU_ELEMENT(14),
      KESTU_ELEMENT(15),
      KESTU_ELEMENT(16) {
    bindMouseMove(Image1, &ReportScreen::Image1MouseMove);
    bindMouseMove(Image2, &ReportScreen::Image2MouseMove);
    bindMouseMove(Image3, &ReportScreen::Image3MouseMove);
    bindMouseMove(Image4, &ReportScreen::Image4MouseMove);
    bindMouseMove(Image5, &ReportScreen::Image5MouseMove);
    bindMouseMove(Image6, &ReportScreen::Image6MouseMove);
    bindMouseMove(Image7, &ReportScreen::Image7MouseMove);
    bindMouseMove(Image8, &ReportScreen::Image8MouseMove);
    bindMouseMove(Image9, &ReportScreen::Image9MouseMove);
    bindMouseMove(Image10, &ReportScreen::Image10MouseMove);
    bindMouseMove(Image11, &ReportScreen::Image11MouseMove);
    // Clicks are bound to the twins alone, so a mouse move must swap a button for its twin before
    // it can be clicked.
    bindClick(Image7, &ReportScreen::Image7Click);
    bindClick(Image8, &ReportScreen::Image8Click);
    bindClick(Image9, &ReportScreen::Image9Click);
    bindClick(Image10, &ReportScreen::Image10Click);
    bindClick(Image11, &ReportScreen::Image11Click);
    bindClose(&ReportScreen::FormClose);
}

// Highlight reset; the report part on the panel stays.
void ReportScreen::Image1MouseMove() {
    // Resets all five pairs without asking which is lit, so it also works when two twins are
    // showing.
    Hide({&Image7, &Image8, &Image9, &Image10, &Image11});
    Show({&Image2, &Image3, &Image4, &Image5, &Image6});
}

// Buttons: the button gives way to its underlined twin.

void ReportScreen::Image2MouseMove() {
    // Touches only its own pair; a twin lit earlier stays until Image1 or another twin gets a
    // mouse move.
    Image2.Hide();
    Image7.Show();
}

void ReportScreen::Image3MouseMove() {
    Image3.Hide();
    Image8.Show();
}

void ReportScreen::Image4MouseMove() {
    Image4.Hide();
    Image9.Show();
}

void ReportScreen::Image5MouseMove() {
    Image5.Hide();
    Image10.Show();
}

void ReportScreen::Image6MouseMove() {
    Image6.Hide();
    Image11.Show();
}

// Twins: the buttons lie close together, so each twin puts the other four
// back to normal and keeps its own highlight.

void ReportScreen::Image7MouseMove() {
    Hide({&Image8, &Image9, &Image10, &Image11});
    Show({&Image3, &Image4, &Image5, &Image6});
}

void ReportScreen::Image8MouseMove() {
    // When the pointer goes from Image7 straight onto Image3, Image7 and Image8 are both lit; the
    // next move over Image8 hides Image7 and brings Image2 back.
    Hide({&Image7, &Image9, &Image10, &Image11});
    Show({&Image2, &Image4, &Image5, &Image6});
}

void ReportScreen::Image9MouseMove() {
    Hide({&Image7, &Image8, &Image10, &Image11});
    Show({&Image2, &Image3, &Image5, &Image6});
}

void ReportScreen::Image10MouseMove() {
    Hide({&Image7, &Image8, &Image9, &Image11});
    Show({&Image2, &Image3, &Image4, &Image6});
}

void ReportScreen::Image11MouseMove() {
    Hide({&Image7, &Image8, &Image9, &Image10});
    Show({&Image2, &Image3, &Image4, &Image5});
}

// Report parts: part k replaces whichever part was on the panel.

void ReportScreen::Image7Click() {
    Hide({&Image13, &Image14, &Image15, &Image16});
    Image12.Show();
}

void ReportScreen::Image8Click() {
    Hide({&Image12, &Image14, &Image15, &Image16});
    Image13.Show();
}

void ReportScreen::Image9Click() {
    Hide({&Image12, &Image13, &Image15, &Image16});
    Image14.Show();
}

void ReportScreen::Image10Click() {
    Hide({&Image12, &Image13, &Image14, &Image16});
    Image15.Show();
}

void ReportScreen::Image11Click() {
    // A further part would have to join the hide list of every other click and of FormClose, or
    // two parts could show at once.
    Hide({&Image12, &Image13, &Image14, &Image15});
    Image16.Show();
}

// Every opening starts with the panel empty; the buttons keep their looks.
void ReportScreen::FormClose() { Hide({&Image12, &Image13, &Image14, &Image15, &Image16}); }

}  // namespace kestu::lessons2
