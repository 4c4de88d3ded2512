// TForm12: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ScreenTable kForm12{"TForm12", "Form12", "Оформление письма - принесения извинений", 50, 5, WindowKind::Tool, 1200, 674, 0, 0,
                                  false, false, {}, {}};

}  // namespace kestu::lessons1
