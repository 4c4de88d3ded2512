/*
 * Gives the program its phrases, then has the menu code create the screens.
 */
#include "lessons1/Program.h"

#include "menu/CreateScreens.h"
#include "lessons1/Units.h"
#include "lessons1/ProgramTable.h"

namespace kestu::lessons1 {

void createScreens(Program& program) {
    program.setPhrases(coursePhrases(), kProgram.name);
    // Screens also supplies the tables in kProgram.
    menu::createScreens(program, kProgram.name, Screens{});
}

}  // namespace kestu::lessons1
