// TForm11 of lessons2.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class TForm11 : public Screen {
public:
    explicit TForm11(Program& program);
    ~TForm11() override;
};

extern TForm11* Form11;

}  // namespace kestu::lessons2
