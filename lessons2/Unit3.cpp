#include "lessons2/Unit3.h"

#include "lessons2/Unit3Table.h"

namespace kestu::lessons2 {

TForm3* Form3 = nullptr;

TForm3::TForm3(Program& program) : RequestScreen(program, kForm3) { Form3 = this; }

// A later program in the same process must not reach this one.
TForm3::~TForm3() { Form3 = nullptr; }

}  // namespace kestu::lessons2
