/*
 * Runs a screen on which five items light up under the pointer and, when clicked, bring up a pair
 * of panels. Item k is Image(k+1), its highlighted twin Image(k+6), and its panels Image(2k+10)
 * and Image(2k+11), so item 3 uses Image4, Image9, Image16 and Image17. Moving over an item swaps
 * in its twin, and a click on that twin swaps the panels. The only state is which elements are
 * visible, so the handlers stay correct only while their lists cover the same groups.
 */
#include "lessons2/RequestScreen.h"

namespace kestu::lessons2 {

// The ImageN members are references, so each must be bound in this list before the body can pass
// them to the bind calls.
RequestScreen::RequestScreen(Program& program, const ScreenTable& table)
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
      KESTU_ELEMENT(16),
      KESTU_ELEMENT(17),
      KESTU_ELEMENT(18),
      KESTU_ELEMENT(19),
      KESTU_ELEMENT(20),
      KESTU_ELEMENT(21) {
    bindClose(&RequestScreen::FormClose);
    bindMouseMove(Image1, &RequestScreen::Image1MouseMove);
    bindMouseMove(Image2, &RequestScreen::Image2MouseMove);
    bindMouseMove(Image3, &RequestScreen::Image3MouseMove);
    bindMouseMove(Image4, &RequestScreen::Image4MouseMove);
    bindMouseMove(Image5, &RequestScreen::Image5MouseMove);
    bindMouseMove(Image6, &RequestScreen::Image6MouseMove);
    bindMouseMove(Image7, &RequestScreen::Image7MouseMove);
    bindMouseMove(Image8, &RequestScreen::Image8MouseMove);
    bindMouseMove(Image9, &RequestScreen::Image9MouseMove);
    bindMouseMove(Image10, &RequestScreen::Image10MouseMove);
    bindMouseMove(Image11, &RequestScreen::Image11MouseMove);
    // Clicks are bound to the twins alone, because an item is hidden by the first move over it and
    // its twin takes its place.
    bindClick(Image7, &RequestScreen::Image7Click);
    bindClick(Image8, &RequestScreen::Image8Click);
    bindClick(Image9, &RequestScreen::Image9Click);
    bindClick(Image10, &RequestScreen::Image10Click);
    bindClick(Image11, &RequestScreen::Image11Click);
}

// Highlight reset: every item back to its normal look; the panels stay.
void RequestScreen::Image1MouseMove() {
    Hide({&Image7, &Image8, &Image9, &Image10, &Image11});
    Show({&Image2, &Image3, &Image4, &Image5, &Image6});
}

// Items: the item gives way to its twin.

void RequestScreen::Image2MouseMove() {
    // Touches only its own pair: coming straight from Image8, that twin stays lit until
    // Image7MouseMove or the backdrop handler clears it.
    Image2.Hide();
    Image7.Show();
}

void RequestScreen::Image3MouseMove() {
    Image3.Hide();
    Image8.Show();
}

void RequestScreen::Image4MouseMove() {
    Image4.Hide();
    Image9.Show();
}

void RequestScreen::Image5MouseMove() {
    Image5.Hide();
    Image10.Show();
}

void RequestScreen::Image6MouseMove() {
    Image6.Hide();
    Image11.Show();
}

// Twins: the items lie so close that the pointer can pass from one to the
// next without crossing the backdrop, so each twin resets the other four.

void RequestScreen::Image7MouseMove() {
    // Image2 and Image7 are left out on purpose: resetting them here would undo the highlight
    // under the pointer.
    Hide({&Image8, &Image9, &Image10, &Image11});
    Show({&Image3, &Image4, &Image5, &Image6});
}

void RequestScreen::Image8MouseMove() {
    Hide({&Image7, &Image9, &Image10, &Image11});
    Show({&Image2, &Image4, &Image5, &Image6});
}

void RequestScreen::Image9MouseMove() {
    Hide({&Image7, &Image8, &Image10, &Image11});
    Show({&Image2, &Image3, &Image5, &Image6});
}

void RequestScreen::Image10MouseMove() {
    Hide({&Image7, &Image8, &Image9, &Image11});
    Show({&Image2, &Image3, &Image4, &Image6});
}

void RequestScreen::Image11MouseMove() {
    Hide({&Image7, &Image8, &Image9, &Image10});
    Show({&Image2, &Image3, &Image4, &Image5});
}

// Addressee k: its advice panel and phrase sheet replace any other pair.

void RequestScreen::Image7Click() {
    // The hide list is the ten panels minus this item's own two, so a repeated click leaves the
    // pair on display.
    Hide({&Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21});
    Image12.Show();
    Image13.Show();
}

void RequestScreen::Image8Click() {
    Hide({&Image12, &Image13, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21});
    Image14.Show();
    Image15.Show();
}

void RequestScreen::Image9Click() {
    Hide({&Image12, &Image13, &Image14, &Image15, &Image18, &Image19, &Image20, &Image21});
    Image16.Show();
    Image17.Show();
}

void RequestScreen::Image10Click() {
    Hide({&Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image20, &Image21});
    Image18.Show();
    Image19.Show();
}

void RequestScreen::Image11Click() {
    Hide({&Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image18, &Image19});
    Image20.Show();
    Image21.Show();
}

// Items and twins are left as they are: a highlight present at close stays.
void RequestScreen::FormClose() {
    // Lists all ten panels because any one pair may be showing; a panel added to a click handler
    // belongs here too.
    Hide({&Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21});
}

}  // namespace kestu::lessons2
