/*
 * Gives a program the course phrases under this course's name, then has the menu code create its
 * screens.
 */
#include "lessons2/Program.h"

#include "menu/CreateScreens.h"
#include "lessons2/Units.h"
#include "lessons2/ProgramTable.h"

namespace kestu::lessons2 {

void createScreens(Program& program) {
    program.setPhrases(coursePhrases(), kProgram.name);
    menu::createScreens(program, kProgram.name, Screens{});
}

}  // namespace kestu::lessons2
