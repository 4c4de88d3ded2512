// TForm9 of lessons2.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class TForm9 : public Screen {
public:
    explicit TForm9(Program& program);
    ~TForm9() override;
};

extern TForm9* Form9;

}  // namespace kestu::lessons2
