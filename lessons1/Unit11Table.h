// TForm11: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ScreenTable kForm11{"TForm11", "Form11", "Shikoyat xatini tuzish", 55, 6, WindowKind::Tool, 1224, 684, 0, 0,
                                  false, false, {}, {}};

}  // namespace kestu::lessons1
