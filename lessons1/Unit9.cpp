#include "lessons1/Unit9.h"

#include "lessons1/Unit9Table.h"

namespace kestu::lessons1 {

bool Form9Shown = false;
TForm9* Form9 = nullptr;

TForm9::TForm9(Program& program) : LetterScreen(program, kForm9, Form9Shown, "Form9Shown") { Form9 = this; }

// A later program in the same process must not reach this one.
TForm9::~TForm9() { Form9 = nullptr; }

}  // namespace kestu::lessons1
