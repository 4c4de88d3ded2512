// TForm2: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ScreenTable kForm2{"TForm2", "Form2", "Iltimos xati", 44, 20, WindowKind::Ordinary, 1261, 673, 1277, 712,
                                  false, false, {}, {}};  // no handlers yet

}  // namespace kestu::lessons2
