// TForm2 of lessons1.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class TForm2 : public Screen {
public:
    explicit TForm2(Program& program);
    void FormClose() override;
};

extern TForm2* Form2;

}  // namespace kestu::lessons1
