// TForm4 of lessons1: section 2, the basic expressions, in Russian.
#pragma once

#include "lessons1/ExpressionsScreen.h"

namespace kestu::lessons1 {

class TForm4 : public ExpressionsScreen {
public:
    explicit TForm4(Program& program);
    ~TForm4() override;
};

extern TForm4* Form4;

}  // namespace kestu::lessons1
