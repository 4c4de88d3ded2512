#include "lessons1/Unit2.h"

#include "menu/Unit1.h"
#include "lessons1/Unit2Table.h"

namespace kestu::lessons1 {

TForm2* Form2 = nullptr;

TForm2::TForm2(Program& program) : Screen(program, kForm2) { Form2 = this; }

void TForm2::FormClose() {
    program().Hide(*this);
    program().Show(*menu::Form1);
}

}  // namespace kestu::lessons1
