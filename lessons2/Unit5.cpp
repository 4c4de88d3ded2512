#include "lessons2/Unit5.h"

#include "lessons2/Unit5Table.h"

namespace kestu::lessons2 {

TForm5* Form5 = nullptr;

TForm5::TForm5(Program& program) : PaymentScreen(program, kForm5) { Form5 = this; }

// A later program in the same process must not reach this one.
TForm5::~TForm5() { Form5 = nullptr; }

}  // namespace kestu::lessons2
