#include "lessons1/RulesScreen.h"

#include "menu/Unit1.h"

namespace kestu::lessons1 {

RulesScreen::RulesScreen(Program& program, const ScreenTable& table, std::uint8_t& page, const char* pageName)
    : Screen(program, table),
      Page(page),
      PageName(pageName),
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
      KESTU_ELEMENT(18) {
    Page = 0;  // fresh in every program, even a second one in the same process
    bindClose(&RulesScreen::FormClose);
    bindMouseMove(Image1, &RulesScreen::Image1MouseMove);
    bindMouseMove(Image2, &RulesScreen::Image2MouseMove);
    bindMouseMove(Image9, &RulesScreen::Image9MouseMove);
    bindClick(Image10, &RulesScreen::Image10Click);
    bindMouseMove(Image11, &RulesScreen::Image11MouseMove);
    bindClick(Image12, &RulesScreen::Image12Click);
}

// Arrow reset. Visibility only: the Back arrow comes back even while disabled.
void RulesScreen::Image1MouseMove() {
    Image10.Hide();
    Image9.Show();
    Image12.Hide();
    Image11.Show();
}

// Rule 1 lies over much of the left panel, so it resets the arrows too.
void RulesScreen::Image2MouseMove() {
    Image10.Hide();
    Image9.Show();
    Image12.Hide();
    Image11.Show();
}

void RulesScreen::Image9MouseMove() {
    Image9.Hide();
    Image10.Show();
}

void RulesScreen::Image11MouseMove() {
    Image11.Hide();
    Image12.Show();
}

// Next. Each step adds the letter parts its rule talks about; on the last
// page the Next arrow goes dead.
void RulesScreen::Image10Click() {
    if (Image2.Visible()) Page = 0;
    Page = Page + 1;
    if (Page == 1) {
        Image2.Hide();
        Image4.Show();
        Image18.Show();
        Image13.Show();
        Image11.Enable();
    }
    if (Page == 2) {
        Image13.Hide();
        Image14.Show();
        Image5.Show();
    }
    if (Page == 3) {
        Image14.Hide();
        Image15.Show();
        Image7.Show();
        Image6.Show();
    }
    if (Page == 4) {
        Image15.Hide();
        Image17.Show();
        Image16.Show();
        Image8.Show();
        Image10.Hide();
        Image9.Disable();
    }
}

// Back: the reverse step; on page 0 the Back arrow goes dead.
void RulesScreen::Image12Click() {
    Page = Page - 1;
    if (Page == 0) {
        Image11.Disable();
        Image12.Hide();
        Image13.Hide();
        Image4.Hide();
        Image18.Hide();
        Image2.Show();
    }
    if (Page == 1) {
        Image14.Hide();
        Image5.Hide();
        Image13.Show();
    }
    if (Page == 2) {
        Image15.Hide();
        Image7.Hide();
        Image6.Hide();
        Image14.Show();
    }
    if (Page == 3) {
        Image17.Hide();
        Image16.Hide();
        Image8.Hide();
        Image15.Show();
        Image9.Enable();
    }
}

// Keeps the page and every picture as they are for the next opening.
void RulesScreen::FormClose() {
    program().Hide(*this);
    program().Show(*menu::Form1);
}

}  // namespace kestu::lessons1
