// TForm12 of lessons1: the apology letter, in Russian.
#pragma once

#include "lessons1/ApologyScreen.h"

namespace kestu::lessons1 {

// An explanation (page and Clear button) is on screen.
extern bool Form12Shown;

class TForm12 : public ApologyScreen {
public:
    explicit TForm12(Program& program);
    ~TForm12() override;
};

extern TForm12* Form12;

}  // namespace kestu::lessons1
