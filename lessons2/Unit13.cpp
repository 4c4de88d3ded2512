#include "lessons2/Unit13.h"

#include "lessons2/Unit13Table.h"

namespace kestu::lessons2 {

bool Form13ExamplesShown = false;
TForm13* Form13 = nullptr;

TForm13::TForm13(Program& program) : GreetingsScreen(program, kForm13, Form13ExamplesShown, "Form13ExamplesShown") {
    Form13 = this;
}

// A later program in the same process must not reach this one.
TForm13::~TForm13() { Form13 = nullptr; }

}  // namespace kestu::lessons2
