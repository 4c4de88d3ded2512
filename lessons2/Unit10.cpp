#include "lessons2/Unit10.h"

#include "lessons2/Unit10Table.h"

namespace kestu::lessons2 {

TForm10* Form10 = nullptr;

TForm10::TForm10(Program& program) : Screen(program, kForm10) { Form10 = this; }

// A later program in the same process must not reach this one.
TForm10::~TForm10() { Form10 = nullptr; }

}  // namespace kestu::lessons2
