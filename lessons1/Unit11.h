// TForm11 of lessons1.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class TForm11 : public Screen {
public:
    explicit TForm11(Program& program);
    ~TForm11() override;
};

extern TForm11* Form11;

}  // namespace kestu::lessons1
