// TForm6 of lessons2: the meeting report, in Russian.
#pragma once

#include "lessons2/ReportScreen.h"

namespace kestu::lessons2 {

class TForm6 : public ReportScreen {
public:
    explicit TForm6(Program& program);
    ~TForm6() override;
};

extern TForm6* Form6;

}  // namespace kestu::lessons2
