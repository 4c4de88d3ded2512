#include "lessons1/Unit12.h"

#include "lessons1/Unit12Table.h"

namespace kestu::lessons1 {

bool Form12Shown = false;
TForm12* Form12 = nullptr;

TForm12::TForm12(Program& program) : ApologyScreen(program, kForm12, Form12Shown, "Form12Shown") { Form12 = this; }

// A later program in the same process must not reach this one.
TForm12::~TForm12() { Form12 = nullptr; }

}  // namespace kestu::lessons1
