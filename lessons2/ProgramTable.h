// The tables of lessons2's screens, in creation order, for the program and the picture tool.
#pragma once

#include "lessons2/Screens.h"

namespace kestu::lessons2 {

inline constexpr ProgramTable kProgram{"lessons2", Screens::tables};

}  // namespace kestu::lessons2
