// TForm3: window and element table, bottom to top.
#pragma once

#include "runtime/core/Spec.h"

namespace kestu::lessons1 {

inline constexpr ScreenSpec kForm3{"TForm3", "Form3", "Общие правила составления делового письма на английском языке", 10, 16, WindowKind::Tool, 1319, 675, 0, 0,
                                  true, false, {}, {}};

}  // namespace kestu::lessons1
