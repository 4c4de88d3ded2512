// TForm2 of lessons2.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class TForm2 : public Screen {
public:
    explicit TForm2(Program& program);
    ~TForm2() override;
};

extern TForm2* Form2;

}  // namespace kestu::lessons2
