// TForm12: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ScreenTable kForm12{"TForm12", "Form12", "Поздравление с праздниками", 84, 34, WindowKind::Ordinary, 1147, 627, 1163, 666,
                                  false, false, {}, {}};  // no handlers yet

}  // namespace kestu::lessons2
