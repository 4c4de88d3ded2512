#include "lessons1/Unit7.h"

#include "lessons1/Unit7Table.h"

namespace kestu::lessons1 {

bool Form7Shown = false;
TForm7* Form7 = nullptr;

namespace {

void Show(std::initializer_list<Element*> elements) {
    for (Element* e : elements) e->Show();
}

void Hide(std::initializer_list<Element*> elements) {
    for (Element* e : elements) e->Hide();
}

}  // namespace

#define KESTU_ELEMENT(n) Image##n(element("Image" #n))

TForm7::TForm7(Program& program)
    : Screen(program, kForm7), KESTU_ELEMENT(1), KESTU_ELEMENT(2), KESTU_ELEMENT(3), KESTU_ELEMENT(4), KESTU_ELEMENT(5),
      KESTU_ELEMENT(6), KESTU_ELEMENT(7), KESTU_ELEMENT(8), KESTU_ELEMENT(9), KESTU_ELEMENT(10), KESTU_ELEMENT(11),
      KESTU_ELEMENT(12), KESTU_ELEMENT(13), KESTU_ELEMENT(14), KESTU_ELEMENT(15), KESTU_ELEMENT(16), KESTU_ELEMENT(17),
      KESTU_ELEMENT(18), KESTU_ELEMENT(19), KESTU_ELEMENT(20), KESTU_ELEMENT(21), KESTU_ELEMENT(22), KESTU_ELEMENT(23),
      KESTU_ELEMENT(24), KESTU_ELEMENT(25), KESTU_ELEMENT(26), KESTU_ELEMENT(27) {
    Form7 = this;

    bindMouseMove(Image1, &TForm7::Image1MouseMove);
    bindMouseMove(Image2, &TForm7::Image2MouseMove);
    bindMouseMove(Image3, &TForm7::Image3MouseMove);
    bindMouseMove(Image4, &TForm7::Image4MouseMove);
    bindMouseMove(Image5, &TForm7::Image5MouseMove);
    bindMouseMove(Image6, &TForm7::Image6MouseMove);
    bindMouseMove(Image7, &TForm7::Image7MouseMove);
    bindMouseMove(Image8, &TForm7::Image8MouseMove);
    bindMouseMove(Image9, &TForm7::Image9MouseMove);
    bindMouseMove(Image10, &TForm7::Image10MouseMove);
    bindMouseMove(Image11, &TForm7::Image11MouseMove);
    bindMouseMove(Image12, &TForm7::Image12MouseMove);
    bindMouseMove(Image13, &TForm7::Image13MouseMove);
    bindClick(Image8, &TForm7::Image8Click);
    bindClick(Image9, &TForm7::Image9Click);
    bindClick(Image10, &TForm7::Image10Click);
    bindClick(Image11, &TForm7::Image11Click);
    bindClick(Image12, &TForm7::Image12Click);
    bindClick(Image13, &TForm7::Image13Click);
    bindMouseMove(Image26, &TForm7::Image26MouseMove);
    bindClick(Image27, &TForm7::Image27Click);
}

#undef KESTU_ELEMENT

// Highlight reset. The close mark is put back only while an explanation is
// open; otherwise it stays hidden.
void TForm7::Image1MouseMove() {
    Hide({&Image8, &Image9, &Image10, &Image11, &Image12, &Image13});
    Show({&Image2, &Image3, &Image4, &Image5, &Image6, &Image7});
    if (Form7Shown) {
        Image27.Hide();
        Image26.Show();
    }
}

// Expression lines: the line gives way to its twin.

void TForm7::Image2MouseMove() {
    Image2.Hide();
    Image8.Show();
}

void TForm7::Image3MouseMove() {
    Image3.Hide();
    Image9.Show();
}

void TForm7::Image4MouseMove() {
    Image4.Hide();
    Image10.Show();
}

void TForm7::Image5MouseMove() {
    Image5.Hide();
    Image11.Show();
}

void TForm7::Image6MouseMove() {
    Image6.Hide();
    Image12.Show();
}

void TForm7::Image7MouseMove() {
    Image7.Hide();
    Image13.Show();
}

// Twins: every other line back to normal, this one stays highlighted.

void TForm7::Image8MouseMove() {
    Hide({&Image9, &Image10, &Image11, &Image12, &Image13});
    Show({&Image3, &Image4, &Image5, &Image6, &Image7});
}

void TForm7::Image9MouseMove() {
    Hide({&Image8, &Image10, &Image11, &Image12, &Image13});
    Show({&Image2, &Image4, &Image5, &Image6, &Image7});
}

void TForm7::Image10MouseMove() {
    Hide({&Image8, &Image9, &Image11, &Image12, &Image13});
    Show({&Image2, &Image3, &Image5, &Image6, &Image7});
}

void TForm7::Image11MouseMove() {
    Hide({&Image8, &Image9, &Image10, &Image12, &Image13});
    Show({&Image2, &Image3, &Image4, &Image6, &Image7});
}

void TForm7::Image12MouseMove() {
    Hide({&Image8, &Image9, &Image10, &Image11, &Image13});
    Show({&Image2, &Image3, &Image4, &Image5, &Image7});
}

void TForm7::Image13MouseMove() {
    Hide({&Image8, &Image9, &Image10, &Image11, &Image12});
    Show({&Image2, &Image3, &Image4, &Image5, &Image6});
}

// Open item k: its marker and panel replace whatever was open.

void TForm7::Image8Click() {
    Form7Shown = true;
    Image26.Show();
    Hide({&Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24,
          &Image25});
    Image14.Show();
    Image20.Show();
}

void TForm7::Image9Click() {
    Form7Shown = true;
    Image26.Show();
    Hide({&Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24,
          &Image25});
    Image15.Show();
    Image21.Show();
}

void TForm7::Image10Click() {
    Form7Shown = true;
    Image26.Show();
    Hide({&Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24,
          &Image25});
    Image16.Show();
    Image22.Show();
}

void TForm7::Image11Click() {
    Form7Shown = true;
    Image26.Show();
    Hide({&Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24,
          &Image25});
    Image17.Show();
    Image23.Show();
}

void TForm7::Image12Click() {
    Form7Shown = true;
    Image26.Show();
    Hide({&Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24,
          &Image25});
    Image18.Show();
    Image24.Show();
}

void TForm7::Image13Click() {
    Form7Shown = true;
    Image26.Show();
    Hide({&Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24,
          &Image25});
    Image19.Show();
    Image25.Show();
}

// Close mark.

void TForm7::Image26MouseMove() {
    Image26.Hide();
    Image27.Show();
}

void TForm7::Image27Click() {
    Form7Shown = false;
    Hide({&Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24,
          &Image25});
    Image26.Hide();
    Image27.Hide();
}

}  // namespace kestu::lessons1
