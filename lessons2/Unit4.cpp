#include "lessons2/Unit4.h"

#include "lessons2/Unit4Table.h"

namespace kestu::lessons2 {

TForm4* Form4 = nullptr;

TForm4::TForm4(Program& program) : PaymentScreen(program, kForm4) { Form4 = this; }

}  // namespace kestu::lessons2
