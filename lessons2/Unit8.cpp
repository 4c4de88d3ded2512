#include "lessons2/Unit8.h"

#include "lessons2/Unit8Table.h"

namespace kestu::lessons2 {

bool Form8FirstPage = false;
TForm8* Form8 = nullptr;

TForm8::TForm8(Program& program) : EmailScreen(program, kForm8, Form8FirstPage, "Form8FirstPage") { Form8 = this; }

// A later program in the same process must not reach this one.
TForm8::~TForm8() { Form8 = nullptr; }

}  // namespace kestu::lessons2
