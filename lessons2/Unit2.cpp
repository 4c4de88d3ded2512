#include "lessons2/Unit2.h"

#include "lessons2/Unit2Table.h"

namespace kestu::lessons2 {

TForm2* Form2 = nullptr;

TForm2::TForm2(Program& program) : RequestScreen(program, kForm2) { Form2 = this; }

// A later program in the same process must not reach this one.
TForm2::~TForm2() { Form2 = nullptr; }

}  // namespace kestu::lessons2
