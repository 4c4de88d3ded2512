#include "lessons1/Unit6.h"

#include "lessons1/Unit6Table.h"

namespace kestu::lessons1 {

TForm6* Form6 = nullptr;

TForm6::TForm6(Program& program) : Screen(program, kForm6) { Form6 = this; }

}  // namespace kestu::lessons1
