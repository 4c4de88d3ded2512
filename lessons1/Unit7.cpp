#include "lessons1/Unit7.h"

#include "lessons1/Unit7Table.h"

namespace kestu::lessons1 {

bool Form7Shown = false;
TForm7* Form7 = nullptr;

TForm7::TForm7(Program& program) : LetterScreen(program, kForm7, Form7Shown, "Form7Shown") { Form7 = this; }

}  // namespace kestu::lessons1
