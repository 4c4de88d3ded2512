// TForm5 of lessons2.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class TForm5 : public Screen {
public:
    explicit TForm5(Program& program);
    ~TForm5() override;
};

extern TForm5* Form5;

}  // namespace kestu::lessons2
