#include "lessons1/Unit5.h"

#include "lessons1/Unit5Table.h"

namespace kestu::lessons1 {

TForm5* Form5 = nullptr;

TForm5::TForm5(Program& program) : Screen(program, kForm5) { Form5 = this; }

}  // namespace kestu::lessons1
