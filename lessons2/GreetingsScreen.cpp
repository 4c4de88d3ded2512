#include "lessons2/GreetingsScreen.h"

namespace kestu::lessons2 {

GreetingsScreen::GreetingsScreen(Program& program, const ScreenTable& table, bool& examplesShown,
                                 const char* examplesShownName)
    : Screen(program, table),
      ExamplesShown(examplesShown),
      ExamplesShownName(examplesShownName),
      KESTU_ELEMENT(1),
      KESTU_ELEMENT(2),
      KESTU_ELEMENT(3),
      KESTU_ELEMENT(4),
      KESTU_ELEMENT(5),
      KESTU_ELEMENT(6),
      KESTU_ELEMENT(7) {
    ExamplesShown = false;  // fresh in every program, even a second one in the same process
    bindClose(&GreetingsScreen::FormClose);
    bindActivate(&GreetingsScreen::FormActivate);
    bindMouseMove(Image1, &GreetingsScreen::Image1MouseMove);
    bindMouseMove(Image2, &GreetingsScreen::Image2MouseMove);
    bindMouseMove(Image3, &GreetingsScreen::Image3MouseMove);
    bindClick(Image4, &GreetingsScreen::Image4Click);
    bindMouseMove(Image7, &GreetingsScreen::Image7MouseMove);
    bindMouseMove(Image5, &GreetingsScreen::Image5MouseMove);
    bindClick(Image6, &GreetingsScreen::Image6Click);
}

// Matches the explanation page, which closing always leaves on display.
void GreetingsScreen::FormActivate() { ExamplesShown = false; }

void GreetingsScreen::Image3MouseMove() {
    Image3.Hide();
    Image4.Show();
}

void GreetingsScreen::Image5MouseMove() {
    Image5.Hide();
    Image6.Show();
}

// Highlight reset. The backdrop lies under both pages, so the flag decides
// which page's button comes back.
void GreetingsScreen::Image1MouseMove() {
    if (!ExamplesShown) {
        Image4.Hide();
        Image3.Show();
    }
    if (ExamplesShown) {
        Image6.Hide();
        Image5.Show();
    }
}

// Over the explanation page: its own button in the normal look.
void GreetingsScreen::Image2MouseMove() {
    Image4.Hide();
    Image5.Hide();
    Image6.Hide();
    Image3.Show();
}

// Over the examples page: the back button in the normal look.
void GreetingsScreen::Image7MouseMove() {
    Image3.Hide();
    Image4.Hide();
    Image6.Hide();
    Image5.Show();
}

// Examples: the page turns and the back button takes the examples button's place.
void GreetingsScreen::Image4Click() {
    ExamplesShown = true;
    Image3.Hide();
    Image4.Hide();
    Image2.Hide();
    Image5.Show();
    Image7.Show();
}

// Back to the explanation page.
void GreetingsScreen::Image6Click() {
    ExamplesShown = false;
    Image5.Hide();
    Image6.Hide();
    Image7.Hide();
    Image3.Show();
    Image2.Show();
}

// Leaves the explanation page ready for the next opening; the flag waits for FormActivate.
void GreetingsScreen::FormClose() {
    Image7.Hide();
    Image6.Hide();
    Image5.Hide();
    Image4.Hide();
    Image2.Show();
    Image3.Show();
}

}  // namespace kestu::lessons2
