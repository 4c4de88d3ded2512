// TForm12 of lessons1.
#pragma once

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class TForm12 : public Screen {
public:
    explicit TForm12(Program& program);
    ~TForm12() override;
};

extern TForm12* Form12;

}  // namespace kestu::lessons1
