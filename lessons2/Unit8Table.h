// TForm8: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ScreenTable kForm8{"TForm8", "Form8", "Elektron xatlar (e-mail) tuzishni o'ziga xosliklari", 51, 26, WindowKind::Ordinary, 1216, 667, 1232, 706,
                                  false, false, {}, {}};  // no handlers yet

}  // namespace kestu::lessons2
