// TForm7: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ScreenTable kForm7{"TForm7", "Form7", "Uchrashuv haqidagi hisobot", 49, 15, WindowKind::Ordinary, 1228, 660, 1244, 699,
                                  false, false, {}, {}};  // no handlers yet

}  // namespace kestu::lessons2
