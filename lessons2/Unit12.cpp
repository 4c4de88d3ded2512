#include "lessons2/Unit12.h"

#include "lessons2/Unit12Table.h"

namespace kestu::lessons2 {

TForm12* Form12 = nullptr;

TForm12::TForm12(Program& program) : Screen(program, kForm12) { Form12 = this; }

}  // namespace kestu::lessons2
