// TForm3: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ScreenTable kForm3{"TForm3", "Form3", "Письмо просьба", 38, 10, WindowKind::Ordinary, 1260, 673, 1276, 712,
                                  false, false, {}, {}};  // no handlers yet

}  // namespace kestu::lessons2
