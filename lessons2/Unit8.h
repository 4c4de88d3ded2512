// TForm8 of lessons2.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class TForm8 : public Screen {
public:
    explicit TForm8(Program& program);
    ~TForm8() override;
};

extern TForm8* Form8;

}  // namespace kestu::lessons2
