// TForm10: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ScreenTable kForm10{"TForm10", "Form10", "Написание неформального e-mail", 77, 32, WindowKind::Ordinary, 1155, 639, 1171, 678,
                                  false, false, {}, {}};

}  // namespace kestu::lessons2
