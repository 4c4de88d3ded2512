#include "lessons1/Unit2.h"

#include "lessons1/Unit2Table.h"

namespace kestu::lessons1 {

std::uint8_t Form2Page = 0;
TForm2* Form2 = nullptr;

TForm2::TForm2(Program& program) : RulesScreen(program, kForm2, Form2Page, "Form2Page"), Image19(element("Image19")) { Form2 = this; }

// A later program in the same process must not reach this one.
TForm2::~TForm2() { Form2 = nullptr; }

}  // namespace kestu::lessons1
