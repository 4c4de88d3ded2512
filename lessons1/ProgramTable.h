// The tables of lessons1's screens, in creation order, for the program and the picture tool.
#pragma once

#include "lessons1/Screens.h"

namespace kestu::lessons1 {

inline constexpr ProgramTable kProgram{"lessons1", Screens::tables};

}  // namespace kestu::lessons1
