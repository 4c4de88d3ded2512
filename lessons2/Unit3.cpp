#include "lessons2/Unit3.h"

#include "lessons2/Unit3Table.h"

namespace kestu::lessons2 {

TForm3* Form3 = nullptr;

TForm3::TForm3(Program& program) : RequestScreen(program, kForm3) { Form3 = this; }

}  // namespace kestu::lessons2
