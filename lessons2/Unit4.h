// TForm4 of lessons2: the payment demand letters, in Russian.
#pragma once

#include "lessons2/PaymentScreen.h"

namespace kestu::lessons2 {

class TForm4 : public PaymentScreen {
public:
    explicit TForm4(Program& program);
    ~TForm4() override;
};

extern TForm4* Form4;

}  // namespace kestu::lessons2
