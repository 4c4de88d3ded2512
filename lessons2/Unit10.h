// TForm10 of lessons2: section 11, the informal e-mail, in Russian: one still
// picture that reacts to nothing but the window's own commands.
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
