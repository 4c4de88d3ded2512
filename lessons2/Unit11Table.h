// TForm11: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ScreenTable kForm11{"TForm11", "Form11", "Norasmiy e-mail yozish", 72, 30, WindowKind::Ordinary, 1165, 641, 1181, 680,
                                  false, false, {}, {}};

}  // namespace kestu::lessons2
