#include "lessons2/Unit4.h"

#include "lessons2/Unit4Table.h"

namespace kestu::lessons2 {

TForm4* Form4 = nullptr;

TForm4::TForm4(Program& program) : PaymentScreen(program, kForm4) { Form4 = this; }

// A later program in the same process must not reach this one.
TForm4::~TForm4() { Form4 = nullptr; }

}  // namespace kestu::lessons2
