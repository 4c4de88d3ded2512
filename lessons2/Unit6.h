// TForm6 of lessons2.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class TForm6 : public Screen {
public:
    explicit TForm6(Program& program);
    ~TForm6() override;
};

extern TForm6* Form6;

}  // namespace kestu::lessons2
