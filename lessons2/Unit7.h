// TForm7 of lessons2: the meeting report, in Uzbek.
#pragma once

#include "lessons2/ReportScreen.h"

namespace kestu::lessons2 {

class TForm7 : public ReportScreen {
public:
    explicit TForm7(Program& program);
    ~TForm7() override;
};

extern TForm7* Form7;

}  // namespace kestu::lessons2
