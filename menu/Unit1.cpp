/*
 * Runs the main menu by hiding and showing pictures laid over one another. Each button, arrow and
 * section item is a pair: moving onto the normal picture swaps in its twin, and the twin takes the
 * click. Moving over a backdrop puts the pairs back to normal. Clicks on the start page open a
 * list or the about page and record it in MenuMode, which tells the backdrop shared by those pages
 * what to reset. A click on a section's twin shows the matching screen from launch_, so
 * setLaunchTable has to run before the first such click.
 */
#include "menu/Unit1.h"

#include "menu/AboutText.h"

namespace kestu::menu {

// 0 until a page is first opened; Image4Click, Image5Click and Image9Click then set 4, 5 or 6.
// Besides Image16MouseMove, language() and vars() in the header read it.
std::uint8_t MenuMode = 0;
TForm1* Form1 = nullptr;

// Clears the global so that it does not point at a destroyed form.
TForm1::~TForm1() { Form1 = nullptr; }

// The element members are references, so each has to be bound here. StartPage and StartPageNormal
// take the addresses of those elements and are therefore declared after them in the class, since
// members are initialised in declaration order. launch_ starts with twelve null pointers.
TForm1::TForm1(Program& program, const ScreenTable& table)
    : Screen(program, table), KESTU_ELEMENT(1), KESTU_ELEMENT(2), KESTU_ELEMENT(3), KESTU_ELEMENT(4),
      KESTU_ELEMENT(5), KESTU_ELEMENT(6), KESTU_ELEMENT(7), KESTU_ELEMENT(9), KESTU_ELEMENT(10), KESTU_ELEMENT(14),
      KESTU_ELEMENT(15), KESTU_ELEMENT(16), KESTU_ELEMENT(17), KESTU_ELEMENT(18), KESTU_ELEMENT(19), KESTU_ELEMENT(20),
      KESTU_ELEMENT(21), KESTU_ELEMENT(22), KESTU_ELEMENT(23), KESTU_ELEMENT(24), KESTU_ELEMENT(31), KESTU_ELEMENT(32),
      KESTU_ELEMENT(33), KESTU_ELEMENT(34), KESTU_ELEMENT(35), KESTU_ELEMENT(36), KESTU_ELEMENT(37), KESTU_ELEMENT(38),
      KESTU_ELEMENT(39), KESTU_ELEMENT(40), KESTU_ELEMENT(47), KESTU_ELEMENT(48), KESTU_ELEMENT(49), KESTU_ELEMENT(50),
      KESTU_ELEMENT(51), KESTU_ELEMENT(52), KESTU_ELEMENT(53), KESTU_ELEMENT(54), Memo1(control("Memo1")),
      MediaPlayer1(program.platform().soundSystem()) {
    // Every program starts on the start page, even a second one in the same process.
    MenuMode = 0;
    Form1 = this;
    Memo1.setText(aboutText());

    // The bindings follow the event flags in the element tables: backdrops and normal pictures get
    // a mouse move, start-page and arrow twins a click. A new handler needs its binding here and
    // its flag in the tables of both programs.
    bindMouseMove(Image1, &TForm1::Image1MouseMove);
    bindMouseMove(Image2, &TForm1::Image2MouseMove);
    bindMouseMove(Image3, &TForm1::Image3MouseMove);
    bindClick(Image4, &TForm1::Image4Click);
    bindClick(Image5, &TForm1::Image5Click);
    bindMouseMove(Image16, &TForm1::Image16MouseMove);
    bindMouseMove(Image6, &TForm1::Image6MouseMove);
    bindClick(Image7, &TForm1::Image7Click);
    bindMouseMove(Image17, &TForm1::Image17MouseMove);
    bindClick(Image18, &TForm1::Image18Click);
    bindMouseMove(Image19, &TForm1::Image19MouseMove);
    bindMouseMove(Image20, &TForm1::Image20MouseMove);
    bindMouseMove(Image21, &TForm1::Image21MouseMove);
    bindMouseMove(Image22, &TForm1::Image22MouseMove);
    bindMouseMove(Image23, &TForm1::Image23MouseMove);
    bindMouseMove(Image24, &TForm1::Image24MouseMove);
    // The twins of section items get both events, the move to reset their neighbours and the click
    // to open the section.
    bindMouseMove(Image34, &TForm1::Image34MouseMove);
    bindMouseMove(Image33, &TForm1::Image33MouseMove);
    bindMouseMove(Image32, &TForm1::Image32MouseMove);
    bindMouseMove(Image31, &TForm1::Image31MouseMove);
    bindMouseMove(Image15, &TForm1::Image15MouseMove);
    bindMouseMove(Image14, &TForm1::Image14MouseMove);
    bindClick(Image34, &TForm1::Image34Click);
    bindClick(Image33, &TForm1::Image33Click);
    bindClick(Image32, &TForm1::Image32Click);
    bindClick(Image31, &TForm1::Image31Click);
    bindClick(Image15, &TForm1::Image15Click);
    bindClick(Image14, &TForm1::Image14Click);
    bindMouseMove(Image47, &TForm1::Image47MouseMove);
    bindClick(Image48, &TForm1::Image48Click);
    bindMouseMove(Image35, &TForm1::Image35MouseMove);
    bindMouseMove(Image36, &TForm1::Image36MouseMove);
    bindMouseMove(Image37, &TForm1::Image37MouseMove);
    bindMouseMove(Image38, &TForm1::Image38MouseMove);
    bindMouseMove(Image39, &TForm1::Image39MouseMove);
    bindMouseMove(Image40, &TForm1::Image40MouseMove);
    bindMouseMove(Image49, &TForm1::Image49MouseMove);
    bindMouseMove(Image50, &TForm1::Image50MouseMove);
    bindMouseMove(Image51, &TForm1::Image51MouseMove);
    bindMouseMove(Image52, &TForm1::Image52MouseMove);
    bindMouseMove(Image53, &TForm1::Image53MouseMove);
    bindMouseMove(Image54, &TForm1::Image54MouseMove);
    bindClick(Image49, &TForm1::Image49Click);
    bindClick(Image50, &TForm1::Image50Click);
    bindClick(Image51, &TForm1::Image51Click);
    bindClick(Image52, &TForm1::Image52Click);
    bindClick(Image53, &TForm1::Image53Click);
    bindClick(Image54, &TForm1::Image54Click);
    bindClick(Image9, &TForm1::Image9Click);
    bindMouseMove(Image10, &TForm1::Image10MouseMove);
}

// Start page.

void TForm1::Image1MouseMove() {
    // The pointer is on the backdrop, so it has left the buttons: all four pairs are reset,
    // whichever one was lit.
    Image4.Hide();
    Image5.Hide();
    Image2.Show();
    Image3.Show();
    Image7.Hide();
    Image6.Show();
    Image9.Hide();
    Image10.Show();
}

// The twin covers nearly the same rectangle as the picture it replaces, so a click at the same
// spot reaches Image4Click.
void TForm1::Image2MouseMove() {
    Image2.Hide();
    Image4.Show();
}

void TForm1::Image3MouseMove() {
    Image3.Hide();
    Image5.Show();
}

void TForm1::Image6MouseMove() {
    Image6.Hide();
    Image7.Show();
}

void TForm1::Image10MouseMove() {
    Image10.Hide();
    Image9.Show();
}

// The one click handler that plays no sound.
void TForm1::Image7Click() { program().Close(*this); }

void TForm1::Image4Click() {
    PlayClickSound();
    // StartPage holds both pictures of each pair, so the button just clicked goes away too.
    Hide(StartPage);
    // Only normal pictures are shown with the backdrop; the twins wait for a mouse move.
    Show({&Image16, &Image17, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24});
    MenuMode = 4;
}

// Same steps as Image4Click, but this page uses the other return arrow, Image47 with its twin
// Image48.
void TForm1::Image5Click() {
    PlayClickSound();
    Hide(StartPage);
    Show({&Image16, &Image47, &Image35, &Image36, &Image37, &Image38, &Image39, &Image40});
    MenuMode = 5;
}

// The about page borrows the backdrop of the lists and the return arrow of the Russian list, so
// Image48Click is the way back from here as well.
void TForm1::Image9Click() {
    PlayClickSound();
    Hide(StartPage);
    Image16.Show();
    Image47.Show();
    Memo1.Show();
    MenuMode = 6;
}

// List and about pages.

void TForm1::Image16MouseMove() {
    // Image16 lies behind three pages, so the mode has to be tested: an unconditional reset would
    // show the items of both lists at once.
    if (MenuMode == 4) {
        Image18.Hide();
        Image17.Show();
        // All six pairs are reset without tracking which one was lit.
        Hide({&Image14, &Image15, &Image31, &Image32, &Image33, &Image34});
        Show({&Image19, &Image20, &Image21, &Image22, &Image23, &Image24});
    }
    if (MenuMode == 5) {
        Image48.Hide();
        Image47.Show();
        Hide({&Image49, &Image50, &Image51, &Image52, &Image53, &Image54});
        Show({&Image35, &Image36, &Image37, &Image38, &Image39, &Image40});
    }
    // This page has no section items, only the arrow to reset.
    if (MenuMode == 6) {
        Image48.Hide();
        Image47.Show();
    }
}

void TForm1::Image17MouseMove() {
    Image17.Hide();
    Image18.Show();
}

void TForm1::Image47MouseMove() {
    Image47.Hide();
    Image48.Show();
}

void TForm1::Image18Click() {
    PlayClickSound();
    Hide({&Image17, &Image18, &Image16, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24});
    // StartPageNormal leaves out Image4, Image5 and Image9, so the language and help buttons come
    // back unlit.
    Show(StartPageNormal);
}

// Leaves either the Russian list or the about page without asking which: the hide list covers
// both, and Memo1 is hidden even when coming from the list.
void TForm1::Image48Click() {
    PlayClickSound();
    Hide({&Image47, &Image48, &Image16, &Image35, &Image36, &Image37, &Image38, &Image39, &Image40});
    Memo1.Hide();
    Show(StartPageNormal);
}

// Section items: the normal picture swaps in its twin.

void TForm1::Image19MouseMove() {
    // The Uzbek twins are numbered backwards: 19 to 22 pair with 34 down to 31. Take the pairs
    // from these handlers, not from the order of the numbers.
    Image19.Hide();
    Image34.Show();
}

void TForm1::Image20MouseMove() {
    Image20.Hide();
    Image33.Show();
}

void TForm1::Image21MouseMove() {
    Image21.Hide();
    Image32.Show();
}

void TForm1::Image22MouseMove() {
    Image22.Hide();
    Image31.Show();
}

// The countdown jumps here: items 5 and 6, Image23 and Image24, pair with Image15 and Image14.
void TForm1::Image23MouseMove() {
    Image23.Hide();
    Image15.Show();
}

void TForm1::Image24MouseMove() {
    Image24.Hide();
    Image14.Show();
}

// The Russian twins run in step, 14 above their normal picture: 35 pairs with 49, and 40 with 54.
void TForm1::Image35MouseMove() {
    Image35.Hide();
    Image49.Show();
}

void TForm1::Image36MouseMove() {
    Image36.Hide();
    Image50.Show();
}

void TForm1::Image37MouseMove() {
    Image37.Hide();
    Image51.Show();
}

void TForm1::Image38MouseMove() {
    Image38.Hide();
    Image52.Show();
}

void TForm1::Image39MouseMove() {
    Image39.Hide();
    Image53.Show();
}

void TForm1::Image40MouseMove() {
    Image40.Hide();
    Image54.Show();
}

// A twin resets the other items of its list: items lie too close for a backdrop reset between them.

void TForm1::Image34MouseMove() {
    // Five twins are hidden and five normal pictures shown. The pair left out is the lit one, here
    // Image34 and Image19; each handler below leaves out its own pair in the same way.
    Hide({&Image14, &Image15, &Image31, &Image32, &Image33});
    Show({&Image20, &Image21, &Image22, &Image23, &Image24});
}

void TForm1::Image33MouseMove() {
    Hide({&Image14, &Image15, &Image31, &Image32, &Image34});
    Show({&Image19, &Image21, &Image22, &Image23, &Image24});
}

void TForm1::Image32MouseMove() {
    Hide({&Image14, &Image15, &Image31, &Image33, &Image34});
    Show({&Image19, &Image20, &Image22, &Image23, &Image24});
}

void TForm1::Image31MouseMove() {
    Hide({&Image14, &Image15, &Image32, &Image33, &Image34});
    Show({&Image19, &Image20, &Image21, &Image23, &Image24});
}

void TForm1::Image15MouseMove() {
    Hide({&Image14, &Image31, &Image32, &Image33, &Image34});
    Show({&Image19, &Image20, &Image21, &Image22, &Image24});
}

void TForm1::Image14MouseMove() {
    Hide({&Image15, &Image31, &Image32, &Image33, &Image34});
    Show({&Image19, &Image20, &Image21, &Image22, &Image23});
}

// Leaving out Image35 matters: in the lessons1 table the normal Russian pictures are stacked above
// their twins, so showing it would cover the lit Image49.
void TForm1::Image49MouseMove() {
    Hide({&Image50, &Image51, &Image52, &Image53, &Image54});
    Show({&Image36, &Image37, &Image38, &Image39, &Image40});
}

void TForm1::Image50MouseMove() {
    Hide({&Image49, &Image51, &Image52, &Image53, &Image54});
    Show({&Image35, &Image37, &Image38, &Image39, &Image40});
}

void TForm1::Image51MouseMove() {
    Hide({&Image49, &Image50, &Image52, &Image53, &Image54});
    Show({&Image35, &Image36, &Image38, &Image39, &Image40});
}

void TForm1::Image52MouseMove() {
    Hide({&Image49, &Image50, &Image51, &Image53, &Image54});
    Show({&Image35, &Image36, &Image37, &Image39, &Image40});
}

void TForm1::Image53MouseMove() {
    Hide({&Image49, &Image50, &Image51, &Image52, &Image54});
    Show({&Image35, &Image36, &Image37, &Image38, &Image40});
}

void TForm1::Image54MouseMove() {
    Hide({&Image49, &Image50, &Image51, &Image52, &Image53});
    Show({&Image35, &Image36, &Image37, &Image38, &Image39});
}

// Opening a section: the item is put back to normal before its screen opens.

void TForm1::Image34Click() {
    PlayClickSound();
    // The swap comes first because the section runs modally; done after ShowModal, it would leave
    // the item lit behind the open section.
    Image34.Hide();
    Image19.Show();
    // The index is the item's place in the list less one: Image34 is the twin of item 1, so it
    // opens uzbek[0]. The entry is dereferenced unchecked and must not be null.
    program().ShowModal(*launch_.uzbek[0]);
}

void TForm1::Image33Click() {
    PlayClickSound();
    Image33.Hide();
    Image20.Show();
    program().ShowModal(*launch_.uzbek[1]);
}

void TForm1::Image32Click() {
    PlayClickSound();
    Image32.Hide();
    Image21.Show();
    program().ShowModal(*launch_.uzbek[2]);
}

void TForm1::Image31Click() {
    PlayClickSound();
    Image31.Hide();
    Image22.Show();
    program().ShowModal(*launch_.uzbek[3]);
}

// Item 5, hence uzbek[4], although the picture numbers break off from 31 to 15 here.
void TForm1::Image15Click() {
    PlayClickSound();
    Image15.Hide();
    Image23.Show();
    program().ShowModal(*launch_.uzbek[4]);
}

void TForm1::Image14Click() {
    PlayClickSound();
    Image14.Hide();
    Image24.Show();
    program().ShowModal(*launch_.uzbek[5]);
}

// For the Russian twins the index is the picture number less 49, so Image49 opens russian[0] and
// Image54 russian[5], the last entry.
void TForm1::Image49Click() {
    PlayClickSound();
    Image49.Hide();
    Image35.Show();
    program().ShowModal(*launch_.russian[0]);
}

void TForm1::Image50Click() {
    PlayClickSound();
    Image50.Hide();
    Image36.Show();
    program().ShowModal(*launch_.russian[1]);
}

void TForm1::Image51Click() {
    PlayClickSound();
    Image51.Hide();
    Image37.Show();
    program().ShowModal(*launch_.russian[2]);
}

void TForm1::Image52Click() {
    PlayClickSound();
    Image52.Hide();
    Image38.Show();
    program().ShowModal(*launch_.russian[3]);
}

void TForm1::Image53Click() {
    PlayClickSound();
    Image53.Hide();
    Image39.Show();
    program().ShowModal(*launch_.russian[4]);
}

void TForm1::Image54Click() {
    PlayClickSound();
    Image54.Hide();
    Image40.Show();
    program().ShowModal(*launch_.russian[5]);
}

}  // namespace kestu::menu
