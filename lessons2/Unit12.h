// TForm12 of lessons2: section 12, holiday greetings, in Russian.
#pragma once

#include "lessons2/GreetingsScreen.h"

namespace kestu::lessons2 {

// The examples page is on display; set false at every opening.
extern bool Form12ExamplesShown;

class TForm12 : public GreetingsScreen {
public:
    explicit TForm12(Program& program);
    ~TForm12() override;
};

extern TForm12* Form12;

}  // namespace kestu::lessons2
