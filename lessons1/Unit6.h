// TForm6 of lessons1: the enquiry letter, in Russian.
#pragma once

#include "lessons1/LetterScreen.h"

namespace kestu::lessons1 {

// An explanation (marker, panel and close mark) is on screen.
extern bool Form6Shown;

class TForm6 : public LetterScreen {
public:
    explicit TForm6(Program& program);
    ~TForm6() override;
};

extern TForm6* Form6;

}  // namespace kestu::lessons1
