// TForm13 of lessons2: section 12, holiday greetings, in Uzbek.
#pragma once

#include "lessons2/GreetingsScreen.h"

namespace kestu::lessons2 {

// The examples page is on display; set false at every opening.
extern bool Form13ExamplesShown;

class TForm13 : public GreetingsScreen {
public:
    explicit TForm13(Program& program);
    ~TForm13() override;
};

extern TForm13* Form13;

}  // namespace kestu::lessons2
