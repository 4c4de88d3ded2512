// TForm3 of lessons2: the letter of request, in Russian.
#pragma once

#include "lessons2/RequestScreen.h"

namespace kestu::lessons2 {

class TForm3 : public RequestScreen {
public:
    explicit TForm3(Program& program);
    ~TForm3() override;
};

extern TForm3* Form3;

}  // namespace kestu::lessons2
