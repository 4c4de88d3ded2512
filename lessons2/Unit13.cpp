#include "lessons2/Unit13.h"

#include "lessons2/Unit13Table.h"

namespace kestu::lessons2 {

bool Form13ExamplesShown = false;
TForm13* Form13 = nullptr;

TForm13::TForm13(Program& program) : GreetingsScreen(program, kForm13, Form13ExamplesShown, "Form13ExamplesShown") {
    Form13 = this;
}

}  // namespace kestu::lessons2
