// TForm5 of lessons1: section 2, the basic expressions, in Uzbek.
#pragma once

#include "lessons1/ExpressionsScreen.h"

namespace kestu::lessons1 {

class TForm5 : public ExpressionsScreen {
public:
    explicit TForm5(Program& program);
    ~TForm5() override;
    void Image45Click() override;
};

extern TForm5* Form5;

}  // namespace kestu::lessons1
