#include "lessons1/Unit4.h"

#include "lessons1/Unit4Table.h"

namespace kestu::lessons1 {

TForm4* Form4 = nullptr;

TForm4::TForm4(Program& program) : ExpressionsScreen(program, kForm4) { Form4 = this; }

// A later program in the same process must not reach this one.
TForm4::~TForm4() { Form4 = nullptr; }

}  // namespace kestu::lessons1
