#include "lessons2/Unit9.h"

#include "lessons2/Unit9Table.h"

namespace kestu::lessons2 {

bool Form9FirstPage = false;
TForm9* Form9 = nullptr;

TForm9::TForm9(Program& program) : EmailScreen(program, kForm9, Form9FirstPage, "Form9FirstPage") { Form9 = this; }

// A later program in the same process must not reach this one.
TForm9::~TForm9() { Form9 = nullptr; }

}  // namespace kestu::lessons2
