// TForm9: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ScreenTable kForm9{"TForm9", "Form9", "Особенности оформления электронных писем (e-mail)", 54, 14, WindowKind::Ordinary, 1214, 670, 1230, 709,
                                  false, false, {}, {}};  // no handlers yet

}  // namespace kestu::lessons2
