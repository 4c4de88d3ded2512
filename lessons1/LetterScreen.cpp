/*
 * Runs a screen of six lines by hiding and showing pictures in response to the pointer. Hovering a
 * line swaps in its twin, and clicking the twin clears the open explanation and shows the two
 * pictures of its own item. Shown is raised by each item click and lowered by the close mark; the
 * Image1 handler reads it to decide whether the mark should come back. The numbering is regular,
 * so a handler's targets can be checked by adding fixed offsets.
 */
#include "lessons1/LetterScreen.h"

namespace kestu::lessons1 {

LetterScreen::LetterScreen(Program& program, const ScreenTable& table, bool& shown, const char* shownName)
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
      KESTU_ELEMENT(27) {
    // The close mark's state hangs on this flag: if it started out true, the first Image1 reset
    // would show the mark with nothing opened yet.
    Shown = false;  // fresh in every program, even a second one in the same process
    bindMouseMove(Image1, &LetterScreen::Image1MouseMove);
    bindMouseMove(Image2, &LetterScreen::Image2MouseMove);
    bindMouseMove(Image3, &LetterScreen::Image3MouseMove);
    bindMouseMove(Image4, &LetterScreen::Image4MouseMove);
    bindMouseMove(Image5, &LetterScreen::Image5MouseMove);
    bindMouseMove(Image6, &LetterScreen::Image6MouseMove);
    bindMouseMove(Image7, &LetterScreen::Image7MouseMove);
    bindMouseMove(Image8, &LetterScreen::Image8MouseMove);
    bindMouseMove(Image9, &LetterScreen::Image9MouseMove);
    bindMouseMove(Image10, &LetterScreen::Image10MouseMove);
    bindMouseMove(Image11, &LetterScreen::Image11MouseMove);
    bindMouseMove(Image12, &LetterScreen::Image12MouseMove);
    bindMouseMove(Image13, &LetterScreen::Image13MouseMove);
    // Clicks are bound to the twins, not the lines: by the time the pointer can click, the hover
    // has hidden the line.
    bindClick(Image8, &LetterScreen::Image8Click);
    bindClick(Image9, &LetterScreen::Image9Click);
    bindClick(Image10, &LetterScreen::Image10Click);
    bindClick(Image11, &LetterScreen::Image11Click);
    bindClick(Image12, &LetterScreen::Image12Click);
    bindClick(Image13, &LetterScreen::Image13Click);
    // The close mark is a pair too: Image26 only reacts to hovering, and Image27, which replaces
    // it, takes the click.
    bindMouseMove(Image26, &LetterScreen::Image26MouseMove);
    bindClick(Image27, &LetterScreen::Image27Click);
}

// Highlight reset. The close mark is put back only while an explanation is
// open; otherwise it stays hidden.
void LetterScreen::Image1MouseMove() {
    // Explanation is not touched here, so an open item stays up while the list goes back to
    // normal.
    Hide({&Image8, &Image9, &Image10, &Image11, &Image12, &Image13});
    Show({&Image2, &Image3, &Image4, &Image5, &Image6, &Image7});
    if (Shown) {
        Image27.Hide();
        Image26.Show();
    }
}

// Expression lines: the line gives way to its twin.

void LetterScreen::Image2MouseMove() {
    // A twin's number is its line's plus six, from Image2 and Image8 to Image7 and Image13.
    Image2.Hide();
    Image8.Show();
}

void LetterScreen::Image3MouseMove() {
    Image3.Hide();
    Image9.Show();
}

void LetterScreen::Image4MouseMove() {
    Image4.Hide();
    Image10.Show();
}

void LetterScreen::Image5MouseMove() {
    Image5.Hide();
    Image11.Show();
}

void LetterScreen::Image6MouseMove() {
    Image6.Hide();
    Image12.Show();
}

void LetterScreen::Image7MouseMove() {
    Image7.Hide();
    Image13.Show();
}

// Twins: every other line back to normal, this one stays highlighted.

void LetterScreen::Image8MouseMove() {
    // The pointer can come straight from another line without passing Image1, which would leave
    // two twins lit, so the others are cleared here. Image2 is left out because its own handler
    // hid it when it showed Image8.
    Hide({&Image9, &Image10, &Image11, &Image12, &Image13});
    Show({&Image3, &Image4, &Image5, &Image6, &Image7});
}

void LetterScreen::Image9MouseMove() {
    Hide({&Image8, &Image10, &Image11, &Image12, &Image13});
    Show({&Image2, &Image4, &Image5, &Image6, &Image7});
}

void LetterScreen::Image10MouseMove() {
    Hide({&Image8, &Image9, &Image11, &Image12, &Image13});
    Show({&Image2, &Image3, &Image5, &Image6, &Image7});
}

void LetterScreen::Image11MouseMove() {
    Hide({&Image8, &Image9, &Image10, &Image12, &Image13});
    Show({&Image2, &Image3, &Image4, &Image6, &Image7});
}

void LetterScreen::Image12MouseMove() {
    Hide({&Image8, &Image9, &Image10, &Image11, &Image13});
    Show({&Image2, &Image3, &Image4, &Image5, &Image7});
}

void LetterScreen::Image13MouseMove() {
    Hide({&Image8, &Image9, &Image10, &Image11, &Image12});
    Show({&Image2, &Image3, &Image4, &Image5, &Image6});
}

// Open item k: its marker and panel replace whatever was open.

void LetterScreen::Image8Click() {
    // Raised so that later Image1 resets keep the close mark on screen.
    Shown = true;
    Image26.Show();
    // Clearing goes before the two Show calls, so the pictures shown last are the ones left up,
    // whichever item was open.
    Hide(Explanation);
    Image14.Show();
    Image20.Show();
}

void LetterScreen::Image9Click() {
    Shown = true;
    Image26.Show();
    Hide(Explanation);
    // An item's two pictures are its twin's number plus 6 and plus 12: Image9 opens Image15 and
    // Image21.
    Image15.Show();
    Image21.Show();
}

void LetterScreen::Image10Click() {
    Shown = true;
    Image26.Show();
    Hide(Explanation);
    Image16.Show();
    Image22.Show();
}

void LetterScreen::Image11Click() {
    Shown = true;
    Image26.Show();
    Hide(Explanation);
    Image17.Show();
    Image23.Show();
}

void LetterScreen::Image12Click() {
    Shown = true;
    Image26.Show();
    Hide(Explanation);
    Image18.Show();
    Image24.Show();
}

void LetterScreen::Image13Click() {
    Shown = true;
    Image26.Show();
    Hide(Explanation);
    // Last of the run: 13 + 6 = 19 and 13 + 12 = 25, which ends just below the close mark's
    // Image26.
    Image19.Show();
    Image25.Show();
}

// Close mark.

void LetterScreen::Image26MouseMove() {
    // Image27 stays up until the Image1 handler swaps the pair back or a click closes the item.
    Image26.Hide();
    Image27.Show();
}

void LetterScreen::Image27Click() {
    // Lowered so that the next Image1 reset does not bring the mark back.
    Shown = false;
    Hide(Explanation);
    // Both halves of the pair are hidden, so no mark remains until another item is opened.
    Image26.Hide();
    Image27.Hide();
}

}  // namespace kestu::lessons1
