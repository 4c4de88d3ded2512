// TForm11 of lessons1: the complaint letter, in Uzbek.
#pragma once

#include "lessons1/ComplaintScreen.h"

namespace kestu::lessons1 {

// An explanation (page and Clear button) is on screen.
extern bool Form11Shown;

class TForm11 : public ComplaintScreen {
public:
    explicit TForm11(Program& program);
    ~TForm11() override;
};

extern TForm11* Form11;

}  // namespace kestu::lessons1
