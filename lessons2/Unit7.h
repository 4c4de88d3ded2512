// TForm7 of lessons2.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class TForm7 : public Screen {
public:
    explicit TForm7(Program& program);
    ~TForm7() override;
};

extern TForm7* Form7;

}  // namespace kestu::lessons2
