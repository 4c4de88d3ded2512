// TForm5: window and element table, bottom to top.
#pragma once

#include "runtime/core/Spec.h"

namespace kestu::lessons1 {

inline constexpr ScreenSpec kForm5{"TForm5", "Form5", "Ish xatlarini yuritishda qabul qilingan asosiy iboralar", 102, 50, WindowKind::Tool, 1111, 617, 0, 0,
                                  false, false, {}, {}};

}  // namespace kestu::lessons1
