#include "lessons1/Unit10.h"

#include "lessons1/Unit10Table.h"

namespace kestu::lessons1 {

bool Form10Shown = false;
TForm10* Form10 = nullptr;

TForm10::TForm10(Program& program) : ComplaintScreen(program, kForm10, Form10Shown, "Form10Shown") { Form10 = this; }

// A later program in the same process must not reach this one.
TForm10::~TForm10() { Form10 = nullptr; }

}  // namespace kestu::lessons1
