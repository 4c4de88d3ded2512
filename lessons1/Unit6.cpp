#include "lessons1/Unit6.h"

#include "lessons1/Unit6Table.h"

namespace kestu::lessons1 {

bool Form6Shown = false;
TForm6* Form6 = nullptr;

TForm6::TForm6(Program& program) : LetterScreen(program, kForm6, Form6Shown, "Form6Shown") { Form6 = this; }

// A later program in the same process must not reach this one.
TForm6::~TForm6() { Form6 = nullptr; }

}  // namespace kestu::lessons1
