#include "lessons1/Unit3.h"

#include "lessons1/Unit3Table.h"

namespace kestu::lessons1 {

std::uint8_t Form3Page = 0;
TForm3* Form3 = nullptr;

TForm3::TForm3(Program& program) : RulesScreen(program, kForm3, Form3Page, "Form3Page") { Form3 = this; }

// A later program in the same process must not reach this one.
TForm3::~TForm3() { Form3 = nullptr; }

}  // namespace kestu::lessons1
