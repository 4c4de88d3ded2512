/*
 * Runs a screen of four lines by hiding and showing pictures in response to the pointer. Hovering
 * a line swaps in its twin, and clicking the twin goes through openItem, which clears the sheet
 * before the handler shows the item's first page. Page-number clicks then swap pages within items
 * 2 and 3. Shown records only that something is open, so the handlers must keep page and numbers
 * in step themselves.
 */
#include "lessons1/ComplaintScreen.h"

namespace kestu::lessons1 {

// The flag is held by reference and the name by pointer, so both must outlive the screen. The
// groups take addresses of the element references, which therefore have to be declared before them
// in the class.
ComplaintScreen::ComplaintScreen(Program& program, const ScreenTable& table, bool& shown, const char* shownName)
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
      KESTU_ELEMENT(23),
      KESTU_ELEMENT(24),
      KESTU_ELEMENT(25),
      KESTU_ELEMENT(26),
      KESTU_ELEMENT(27),
      KESTU_ELEMENT(28) {
    Shown = false;  // fresh in every program, even a second one in the same process
    bindMouseMove(Image1, &ComplaintScreen::Image1MouseMove);
    bindMouseMove(Image2, &ComplaintScreen::Image2MouseMove);
    bindMouseMove(Image3, &ComplaintScreen::Image3MouseMove);
    bindMouseMove(Image4, &ComplaintScreen::Image4MouseMove);
    bindMouseMove(Image5, &ComplaintScreen::Image5MouseMove);
    bindMouseMove(Image6, &ComplaintScreen::Image6MouseMove);
    bindMouseMove(Image7, &ComplaintScreen::Image7MouseMove);
    bindMouseMove(Image8, &ComplaintScreen::Image8MouseMove);
    bindMouseMove(Image9, &ComplaintScreen::Image9MouseMove);
    bindMouseMove(Image10, &ComplaintScreen::Image10MouseMove);
    // Clicks are bound to the twins, not the lines: by the time the pointer can click, the hover
    // has hidden the line.
    bindClick(Image6, &ComplaintScreen::Image6Click);
    bindClick(Image7, &ComplaintScreen::Image7Click);
    bindClick(Image8, &ComplaintScreen::Image8Click);
    bindClick(Image9, &ComplaintScreen::Image9Click);
    bindClick(Image11, &ComplaintScreen::Image11Click);
    bindClick(Image19, &ComplaintScreen::Image19Click);
    bindClick(Image20, &ComplaintScreen::Image20Click);
    bindClick(Image23, &ComplaintScreen::Image23Click);
    bindClick(Image24, &ComplaintScreen::Image24Click);
    bindClick(Image25, &ComplaintScreen::Image25Click);
}

// Highlight reset. Clear is put back only while an explanation is open;
// otherwise it stays hidden.
void ComplaintScreen::Image1MouseMove() {
    // Only the list is reset here; an open page and its numbers stay up.
    Hide({&Image6, &Image7, &Image8, &Image9});
    Show({&Image2, &Image3, &Image4, &Image5});
    if (Shown) {
        Image11.Hide();
        Image10.Show();
    }
}

// Expression lines: the line gives way to its twin.

void ComplaintScreen::Image2MouseMove() {
    Image2.Hide();
    Image6.Show();
}

void ComplaintScreen::Image3MouseMove() {
    Image3.Hide();
    Image7.Show();
}

void ComplaintScreen::Image4MouseMove() {
    Image4.Hide();
    Image8.Show();
}

void ComplaintScreen::Image5MouseMove() {
    Image5.Hide();
    Image9.Show();
}

// Twins: every other line back to normal, this one stays highlighted.

void ComplaintScreen::Image6MouseMove() {
    // The pointer can reach this twin straight from another line, without Image1's reset, so the
    // other twins are cleared here. Image2 is left out because its own handler hid it when it
    // showed Image6.
    Hide({&Image7, &Image8, &Image9});
    Show({&Image3, &Image4, &Image5});
}

void ComplaintScreen::Image7MouseMove() {
    Hide({&Image6, &Image8, &Image9});
    Show({&Image2, &Image4, &Image5});
}

void ComplaintScreen::Image8MouseMove() {
    Hide({&Image6, &Image7, &Image9});
    Show({&Image2, &Image3, &Image5});
}

void ComplaintScreen::Image9MouseMove() {
    Hide({&Image6, &Image7, &Image8});
    Show({&Image2, &Image3, &Image4});
}

// Open item k: its first page (and pager) replaces whatever was open.

void ComplaintScreen::openItem() {
    // Call this before showing anything of the new item, since it hides all the pages and both
    // pagers, the new item's included.
    Shown = true;
    Image10.Show();
    Hide(Pages);
    Hide(Pager3);
    Hide({&Image19, &Image20, &Image21, &Image22});
}

void ComplaintScreen::Image6Click() {
    openItem();
    Image12.Show();
}

void ComplaintScreen::Image7Click() {
    openItem();
    // Opens at page 1: Image21 is the current-page mark for 1, and Image20 the clickable number 2.
    Show({&Image13, &Image21, &Image20});
}

void ComplaintScreen::Image8Click() {
    openItem();
    // Image26 marks page 1 as current, while Image24 and Image25 lead to pages 2 and 3.
    Show({&Image15, &Image26, &Image24, &Image25});
}

void ComplaintScreen::Image9Click() {
    openItem();
    Image18.Show();
}

// Clear.

void ComplaintScreen::Image10MouseMove() {
    Image10.Hide();
    Image11.Show();
}

void ComplaintScreen::Image11Click() {
    // With the flag down, the next Image1 reset no longer brings Image10 back.
    Shown = false;
    Hide(Pages);
    Image10.Hide();
    Image11.Hide();
    // The pagers are not part of Pages, so they need hiding separately.
    Hide({&Image19, &Image20, &Image21, &Image22, &Image23, &Image24, &Image25, &Image26, &Image27, &Image28});
}

// Item 2's page numbers. The current page's number is a picture without a
// click, so only the other page can be turned to.

void ComplaintScreen::Image19Click() {
    // Two pages mean the one being left is known: Image19 is clickable only on page 2, so hiding
    // Image22 and Image14 is enough to undo it.
    Image19.Hide();
    Image22.Hide();
    Image21.Show();
    Image20.Show();
    Image14.Hide();
    Image13.Show();
}

void ComplaintScreen::Image20Click() {
    Image20.Hide();
    Image21.Hide();
    Image19.Show();
    Image22.Show();
    Image13.Hide();
    Image14.Show();
}

// Item 3's page numbers.

void ComplaintScreen::Image23Click() {
    // With three pages the one being left is not known, so the whole pager and all three pages are
    // hidden before the new set is shown.
    Hide(Pager3);
    Hide(Pages3);
    Show({&Image26, &Image24, &Image25, &Image15});
}

void ComplaintScreen::Image24Click() {
    Hide(Pager3);
    Hide(Pages3);
    Show({&Image23, &Image27, &Image25, &Image16});
}

void ComplaintScreen::Image25Click() {
    // Clickable numbers sit three below their current-page marks: page 3 shows Image28 in place of
    // Image25, and Image23 and Image24 stay clickable.
    Hide(Pager3);
    Hide(Pages3);
    Show({&Image23, &Image24, &Image28, &Image17});
}

}  // namespace kestu::lessons1
