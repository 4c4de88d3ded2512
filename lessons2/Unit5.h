// TForm5 of lessons2: the payment demand letters, in Uzbek.
#pragma once

#include "lessons2/PaymentScreen.h"

namespace kestu::lessons2 {

class TForm5 : public PaymentScreen {
public:
    explicit TForm5(Program& program);
    ~TForm5() override;
};

extern TForm5* Form5;

}  // namespace kestu::lessons2
