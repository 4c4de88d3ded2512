// TForm8: window and element table, bottom to top.
#pragma once

#include "runtime/core/Spec.h"

namespace kestu::lessons1 {

inline constexpr ScreenSpec kForm8{"TForm8", "Form8", "Оформление письма - ответа на запрос информации", 66, 16, WindowKind::Tool, 1216, 667, 0, 0,
                                  false, false, {}, {}};

}  // namespace kestu::lessons1
