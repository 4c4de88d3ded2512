// TForm13 of lessons2.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons2 {

class TForm13 : public Screen {
public:
    explicit TForm13(Program& program);
    ~TForm13() override;
};

extern TForm13* Form13;

}  // namespace kestu::lessons2
