// TForm6 of lessons1.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class TForm6 : public Screen {
public:
    explicit TForm6(Program& program);
};

extern TForm6* Form6;

}  // namespace kestu::lessons1
