// TForm2 of lessons2: the letter of request, in Uzbek.
#pragma once

#include "lessons2/RequestScreen.h"

namespace kestu::lessons2 {

class TForm2 : public RequestScreen {
public:
    explicit TForm2(Program& program);
    ~TForm2() override;
};

extern TForm2* Form2;

}  // namespace kestu::lessons2
