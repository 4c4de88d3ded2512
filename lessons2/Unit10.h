// TForm10 of lessons2.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class TForm10 : public Screen {
public:
    explicit TForm10(Program& program);
    ~TForm10() override;
};

extern TForm10* Form10;

}  // namespace kestu::lessons2
