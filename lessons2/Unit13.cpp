#include "lessons2/Unit13.h"

#include "lessons2/Unit13Table.h"

namespace kestu::lessons2 {

TForm13* Form13 = nullptr;

TForm13::TForm13(Program& program) : Screen(program, kForm13) { Form13 = this; }

}  // namespace kestu::lessons2
