#include "lessons2/Unit7.h"

#include "lessons2/Unit7Table.h"

namespace kestu::lessons2 {

TForm7* Form7 = nullptr;

TForm7::TForm7(Program& program) : ReportScreen(program, kForm7) { Form7 = this; }

// A later program in the same process must not reach this one.
TForm7::~TForm7() { Form7 = nullptr; }

}  // namespace kestu::lessons2
