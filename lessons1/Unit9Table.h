// TForm9: window and element table, bottom to top.
#pragma once

#include "runtime/core/Spec.h"

namespace kestu::lessons1 {

inline constexpr ScreenSpec kForm9{"TForm9", "Form9", "Ma'lumotni so'rash xatiga javob xatini tuzish", 42, 14, WindowKind::Tool, 1214, 664, 0, 0,
                                  false, false, {}, {}};

}  // namespace kestu::lessons1
