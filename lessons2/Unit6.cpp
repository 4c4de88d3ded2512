#include "lessons2/Unit6.h"

#include "lessons2/Unit6Table.h"

namespace kestu::lessons2 {

TForm6* Form6 = nullptr;

TForm6::TForm6(Program& program) : ReportScreen(program, kForm6) { Form6 = this; }

}  // namespace kestu::lessons2
