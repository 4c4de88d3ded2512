#include "lessons1/Unit13.h"

#include "lessons1/Unit13Table.h"

namespace kestu::lessons1 {

bool Form13Shown = false;
TForm13* Form13 = nullptr;

TForm13::TForm13(Program& program) : ApologyScreen(program, kForm13, Form13Shown, "Form13Shown") { Form13 = this; }

// A later program in the same process must not reach this one.
TForm13::~TForm13() { Form13 = nullptr; }

}  // namespace kestu::lessons1
