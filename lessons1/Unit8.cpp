#include "lessons1/Unit8.h"

#include "lessons1/Unit8Table.h"

namespace kestu::lessons1 {

bool Form8Shown = false;
TForm8* Form8 = nullptr;

TForm8::TForm8(Program& program) : LetterScreen(program, kForm8, Form8Shown, "Form8Shown") { Form8 = this; }

// A later program in the same process must not reach this one.
TForm8::~TForm8() { Form8 = nullptr; }

}  // namespace kestu::lessons1
