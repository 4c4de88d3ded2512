// TForm9 of lessons2: business e-mail, in Russian.
#pragma once

#include "lessons2/EmailScreen.h"

namespace kestu::lessons2 {

// Page 1 is shown; set by every opening, cleared by turning to page 2.
extern bool Form9FirstPage;

class TForm9 : public EmailScreen {
public:
    explicit TForm9(Program& program);
    ~TForm9() override;
};

extern TForm9* Form9;

}  // namespace kestu::lessons2
