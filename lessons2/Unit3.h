// TForm3 of lessons2.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class TForm3 : public Screen {
public:
    explicit TForm3(Program& program);
    ~TForm3() override;
};

extern TForm3* Form3;

}  // namespace kestu::lessons2
