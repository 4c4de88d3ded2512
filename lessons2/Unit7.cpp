#include "lessons2/Unit7.h"

#include "lessons2/Unit7Table.h"

namespace kestu::lessons2 {

TForm7* Form7 = nullptr;

TForm7::TForm7(Program& program) : ReportScreen(program, kForm7) { Form7 = this; }

}  // namespace kestu::lessons2
