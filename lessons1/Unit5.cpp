#include "lessons1/Unit5.h"

#include "lessons1/Unit5Table.h"

namespace kestu::lessons1 {

TForm5* Form5 = nullptr;

TForm5::TForm5(Program& program) : ExpressionsScreen(program, kForm5) { Form5 = this; }

// A later program in the same process must not reach this one.
TForm5::~TForm5() { Form5 = nullptr; }

// Release: unlike TForm4, the highlighted lines go at once as well.
void TForm5::Image45Click() {
    Image44.Hide();
    Image44.Disable();
    Image45.Hide();
    for (int t = 1; t <= kTopics; ++t) Panel[t]->Hide();
    for (int t = 1; t <= kTopics; ++t) Highlighted[t]->Hide();
    for (int t = 1; t <= kTopics; ++t) Line[t]->Enable();
}

}  // namespace kestu::lessons1
