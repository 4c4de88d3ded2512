#include "lessons1/Unit3.h"

#include "menu/Unit1.h"
#include "lessons1/Unit3Table.h"

namespace kestu::lessons1 {

TForm3* Form3 = nullptr;

TForm3::TForm3(Program& program) : Screen(program, kForm3) { Form3 = this; }

void TForm3::FormClose() {
    program().Hide(*this);
    program().Show(*menu::Form1);
}

}  // namespace kestu::lessons1
