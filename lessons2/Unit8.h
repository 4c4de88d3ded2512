// TForm8 of lessons2: business e-mail, in Uzbek.
#pragma once

#include "lessons2/EmailScreen.h"

namespace kestu::lessons2 {

// Page 1 is shown; set by every opening, cleared by turning to page 2.
extern bool Form8FirstPage;

class TForm8 : public EmailScreen {
public:
    explicit TForm8(Program& program);
    ~TForm8() override;
};

extern TForm8* Form8;

}  // namespace kestu::lessons2
