// TForm13: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ScreenTable kForm13{"TForm13", "Form13", "Bayramlar bilan tabriklash", 84, 33, WindowKind::Ordinary, 1157, 628, 1173, 667,
                                  false, false, {}, {}};  // no handlers yet

}  // namespace kestu::lessons2
