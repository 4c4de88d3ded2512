#include "lessons2/Unit2.h"

#include "lessons2/Unit2Table.h"

namespace kestu::lessons2 {

TForm2* Form2 = nullptr;

TForm2::TForm2(Program& program) : RequestScreen(program, kForm2) { Form2 = this; }

}  // namespace kestu::lessons2
