#include "lessons2/Unit12.h"

#include "lessons2/Unit12Table.h"

namespace kestu::lessons2 {

bool Form12ExamplesShown = false;
TForm12* Form12 = nullptr;

TForm12::TForm12(Program& program) : GreetingsScreen(program, kForm12, Form12ExamplesShown, "Form12ExamplesShown") {
    Form12 = this;
}

// A later program in the same process must not reach this one.
TForm12::~TForm12() { Form12 = nullptr; }

}  // namespace kestu::lessons2
