#include "lessons1/Unit4.h"

#include "lessons1/Unit4Table.h"

namespace kestu::lessons1 {

TForm4* Form4 = nullptr;

TForm4::TForm4(Program& program) : ExpressionsScreen(program, kForm4) { Form4 = this; }

}  // namespace kestu::lessons1
