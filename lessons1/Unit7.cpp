#include "lessons1/Unit7.h"

#include "lessons1/Unit7Table.h"

namespace kestu::lessons1 {

bool Form7Shown = false;
TForm7* Form7 = nullptr;

TForm7::TForm7(Program& program) : LetterScreen(program, kForm7, Form7Shown, "Form7Shown") { Form7 = this; }

// A later program in the same process must not reach this one.
TForm7::~TForm7() { Form7 = nullptr; }

}  // namespace kestu::lessons1
