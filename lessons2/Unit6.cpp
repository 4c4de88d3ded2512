#include "lessons2/Unit6.h"

#include "lessons2/Unit6Table.h"

namespace kestu::lessons2 {

TForm6* Form6 = nullptr;

TForm6::TForm6(Program& program) : ReportScreen(program, kForm6) { Form6 = this; }

// A later program in the same process must not reach this one.
TForm6::~TForm6() { Form6 = nullptr; }

}  // namespace kestu::lessons2
