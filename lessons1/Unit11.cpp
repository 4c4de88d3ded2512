#include "lessons1/Unit11.h"

#include "lessons1/Unit11Table.h"

namespace kestu::lessons1 {

TForm11* Form11 = nullptr;

TForm11::TForm11(Program& program) : Screen(program, kForm11) { Form11 = this; }

// A later program in the same process must not reach this one.
TForm11::~TForm11() { Form11 = nullptr; }

}  // namespace kestu::lessons1
