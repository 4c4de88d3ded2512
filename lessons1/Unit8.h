// TForm8 of lessons1.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class TForm8 : public Screen {
public:
    explicit TForm8(Program& program);
};

extern TForm8* Form8;

}  // namespace kestu::lessons1
