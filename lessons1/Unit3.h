// TForm3 of lessons1.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class TForm3 : public Screen {
public:
    explicit TForm3(Program& program);
    void FormClose() override;
};

extern TForm3* Form3;

}  // namespace kestu::lessons1
