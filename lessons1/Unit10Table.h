// TForm10: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ScreenTable kForm10{"TForm10", "Form10", "Оформление письма - жалобы", 54, 20, WindowKind::Tool, 1228, 675, 0, 0,
                                  false, false, {}, {}};

}  // namespace kestu::lessons1
