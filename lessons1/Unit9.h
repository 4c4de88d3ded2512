// TForm9 of lessons1: the reply to an enquiry, in Uzbek.
#pragma once

#include "lessons1/LetterScreen.h"

namespace kestu::lessons1 {

// An explanation (marker, panel and close mark) is on screen.
extern bool Form9Shown;

class TForm9 : public LetterScreen {
public:
    explicit TForm9(Program& program);
    ~TForm9() override;
};

extern TForm9* Form9;

}  // namespace kestu::lessons1
