// TForm10 of lessons1: the complaint letter, in Russian.
#pragma once

#include "lessons1/ComplaintScreen.h"

namespace kestu::lessons1 {

// An explanation (page and Clear button) is on screen.
extern bool Form10Shown;

class TForm10 : public ComplaintScreen {
public:
    explicit TForm10(Program& program);
    ~TForm10() override;
};

extern TForm10* Form10;

}  // namespace kestu::lessons1
