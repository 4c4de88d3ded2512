// TForm7 of lessons1.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class TForm7 : public Screen {
public:
    explicit TForm7(Program& program);
};

extern TForm7* Form7;

}  // namespace kestu::lessons1
