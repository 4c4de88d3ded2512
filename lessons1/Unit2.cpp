#include "lessons1/Unit2.h"

#include "menu/Unit1.h"
#include "lessons1/Unit2Table.h"

namespace kestu::lessons1 {

std::uint8_t Form2Page = 0;
TForm2* Form2 = nullptr;

#define KESTU_ELEMENT(n) Image##n(element("Image" #n))

TForm2::TForm2(Program& program)
    : Screen(program, kForm2), KESTU_ELEMENT(1), KESTU_ELEMENT(2), KESTU_ELEMENT(3), KESTU_ELEMENT(4), KESTU_ELEMENT(5),
      KESTU_ELEMENT(6), KESTU_ELEMENT(7), KESTU_ELEMENT(8), KESTU_ELEMENT(9), KESTU_ELEMENT(10), KESTU_ELEMENT(11),
      KESTU_ELEMENT(12), KESTU_ELEMENT(13), KESTU_ELEMENT(14), KESTU_ELEMENT(15), KESTU_ELEMENT(16),
      KESTU_ELEMENT(17), KESTU_ELEMENT(18), KESTU_ELEMENT(19) {
    Form2 = this;
    bindMouseMove(Image1, &TForm2::Image1MouseMove);
    bindMouseMove(Image2, &TForm2::Image2MouseMove);
    bindMouseMove(Image9, &TForm2::Image9MouseMove);
    bindClick(Image10, &TForm2::Image10Click);
    bindMouseMove(Image11, &TForm2::Image11MouseMove);
    bindClick(Image12, &TForm2::Image12Click);
}

#undef KESTU_ELEMENT

// Arrow reset. Visibility only: the Back arrow comes back even while disabled.
void TForm2::Image1MouseMove() {
    Image10.Hide();
    Image9.Show();
    Image12.Hide();
    Image11.Show();
}

// Rule 1 lies over much of the left panel, so it resets the arrows too.
void TForm2::Image2MouseMove() {
    Image10.Hide();
    Image9.Show();
    Image12.Hide();
    Image11.Show();
}

void TForm2::Image9MouseMove() {
    Image9.Hide();
    Image10.Show();
}

void TForm2::Image11MouseMove() {
    Image11.Hide();
    Image12.Show();
}

// Next. Each step adds the letter parts its rule talks about; on the last
// page the Next arrow goes dead.
void TForm2::Image10Click() {
    if (Image2.Visible()) Form2Page = 0;
    Form2Page = Form2Page + 1;
    if (Form2Page == 1) {
        Image2.Hide();
        Image4.Show();
        Image18.Show();
        Image13.Show();
        Image11.Enable();
    }
    if (Form2Page == 2) {
        Image13.Hide();
        Image14.Show();
        Image5.Show();
    }
    if (Form2Page == 3) {
        Image14.Hide();
        Image15.Show();
        Image7.Show();
        Image6.Show();
    }
    if (Form2Page == 4) {
        Image15.Hide();
        Image17.Show();
        Image16.Show();
        Image8.Show();
        Image10.Hide();
        Image9.Disable();
    }
}

// Back: the reverse step; on page 0 the Back arrow goes dead.
void TForm2::Image12Click() {
    Form2Page = Form2Page - 1;
    if (Form2Page == 0) {
        Image11.Disable();
        Image12.Hide();
        Image13.Hide();
        Image4.Hide();
        Image18.Hide();
        Image2.Show();
    }
    if (Form2Page == 1) {
        Image14.Hide();
        Image5.Hide();
        Image13.Show();
    }
    if (Form2Page == 2) {
        Image15.Hide();
        Image7.Hide();
        Image6.Hide();
        Image14.Show();
    }
    if (Form2Page == 3) {
        Image17.Hide();
        Image16.Hide();
        Image8.Hide();
        Image15.Show();
        Image9.Enable();
    }
}

// Keeps the page and every picture as they are for the next opening.
void TForm2::FormClose() {
    program().Hide(*this);
    program().Show(*menu::Form1);
}

}  // namespace kestu::lessons1
