// TForm9 of lessons1.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class TForm9 : public Screen {
public:
    explicit TForm9(Program& program);
};

extern TForm9* Form9;

}  // namespace kestu::lessons1
