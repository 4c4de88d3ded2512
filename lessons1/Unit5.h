// TForm5 of lessons1.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class TForm5 : public Screen {
public:
    explicit TForm5(Program& program);
};

extern TForm5* Form5;

}  // namespace kestu::lessons1
