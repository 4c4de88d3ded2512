// TForm4 of lessons2.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class TForm4 : public Screen {
public:
    explicit TForm4(Program& program);
    ~TForm4() override;
};

extern TForm4* Form4;

}  // namespace kestu::lessons2
