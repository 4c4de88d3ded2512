#include "lessons1/Unit8.h"

#include "lessons1/Unit8Table.h"

namespace kestu::lessons1 {

TForm8* Form8 = nullptr;

TForm8::TForm8(Program& program) : Screen(program, kForm8) { Form8 = this; }

}  // namespace kestu::lessons1
