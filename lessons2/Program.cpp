#include "lessons2/Program.h"

#include "menu/Unit1.h"
#include "lessons2/ProgramTable.h"
#include "lessons2/Unit2.h"
#include "lessons2/Unit3.h"
#include "lessons2/Unit4.h"
#include "lessons2/Unit5.h"
#include "lessons2/Unit6.h"
#include "lessons2/Unit7.h"
#include "lessons2/Unit8.h"
#include "lessons2/Unit9.h"
#include "lessons2/Unit10.h"
#include "lessons2/Unit11.h"
#include "lessons2/Unit12.h"
#include "lessons2/Unit13.h"

namespace kestu::lessons2 {

void createScreens(Program& program) {
    auto& form1 = program.add<menu::TForm1>(menu::kForm1_lessons2);
    program.add<TForm2>();
    program.add<TForm3>();
    program.add<TForm4>();
    program.add<TForm5>();
    program.add<TForm6>();
    program.add<TForm7>();
    program.add<TForm8>();
    program.add<TForm9>();
    program.add<TForm10>();
    program.add<TForm11>();
    program.add<TForm12>();
    program.add<TForm13>();
    form1.setLaunchTable({{Form2, Form5, Form7, Form8, Form11, Form13}, {Form3, Form4, Form6, Form9, Form10, Form12}});
}

}  // namespace kestu::lessons2
