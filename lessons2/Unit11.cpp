#include "lessons2/Unit11.h"

#include "lessons2/Unit11Table.h"

namespace kestu::lessons2 {

TForm11* Form11 = nullptr;

TForm11::TForm11(Program& program) : Screen(program, kForm11) { Form11 = this; }

// A later program in the same process must not reach this one.
TForm11::~TForm11() { Form11 = nullptr; }

}  // namespace kestu::lessons2
