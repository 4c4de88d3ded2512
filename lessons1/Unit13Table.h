// TForm13: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ScreenTable kForm13{"TForm13", "Form13", "Uzrnoma tuzish", 62, 8, WindowKind::Tool, 1235, 670, 0, 0,
                                  false, false, {}, {}};

}  // namespace kestu::lessons1
