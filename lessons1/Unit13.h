// TForm13 of lessons1: the apology letter, in Uzbek.
#pragma once

#include "lessons1/ApologyScreen.h"

namespace kestu::lessons1 {

// An explanation (page and Clear button) is on screen.
extern bool Form13Shown;

class TForm13 : public ApologyScreen {
public:
    explicit TForm13(Program& program);
    ~TForm13() override;
};

extern TForm13* Form13;

}  // namespace kestu::lessons1
