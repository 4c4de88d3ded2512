// TForm8 of lessons1: the reply to an enquiry, in Russian.
#pragma once

#include "lessons1/LetterScreen.h"

namespace kestu::lessons1 {

// An explanation (marker, panel and close mark) is on screen.
extern bool Form8Shown;

class TForm8 : public LetterScreen {
public:
    explicit TForm8(Program& program);
    ~TForm8() override;
};

extern TForm8* Form8;

}  // namespace kestu::lessons1
