// TForm7: window and element table, bottom to top.
#pragma once

#include "runtime/core/Spec.h"

namespace kestu::lessons1 {

inline constexpr ScreenSpec kForm7{"TForm7", "Form7", "Ma'lumotni so'rash xatini tuzish", 36, 12, WindowKind::Tool, 1228, 660, 0, 0,
                                  false, false, {}, {}};

}  // namespace kestu::lessons1
