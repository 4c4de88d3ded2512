#include "lessons1/Unit11.h"

#include "lessons1/Unit11Table.h"

namespace kestu::lessons1 {

bool Form11Shown = false;
TForm11* Form11 = nullptr;

TForm11::TForm11(Program& program) : ComplaintScreen(program, kForm11, Form11Shown, "Form11Shown") { Form11 = this; }

// A later program in the same process must not reach this one.
TForm11::~TForm11() { Form11 = nullptr; }

}  // namespace kestu::lessons1
