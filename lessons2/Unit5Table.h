// TForm5: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ScreenTable kForm5{"TForm5", "Form5", "To'lov haqidagi talabnoma xat", 38, 10, WindowKind::Ordinary, 1273, 667, 1289, 706,
                                  false, false, {}, {}};  // no handlers yet

}  // namespace kestu::lessons2
