// TForm7 of lessons1: the enquiry letter, in Uzbek.
#pragma once

#include "lessons1/LetterScreen.h"

namespace kestu::lessons1 {

// An explanation (marker, panel and close mark) is on screen.
extern bool Form7Shown;

class TForm7 : public LetterScreen {
public:
    explicit TForm7(Program& program);
    ~TForm7() override;
};

extern TForm7* Form7;

}  // namespace kestu::lessons1
