// TForm4: window and element table, bottom to top.
#pragma once

#include "runtime/core/Spec.h"

namespace kestu::lessons1 {

inline constexpr ScreenSpec kForm4{"TForm4", "Form4", "Основные выражения, принятые в деловой переписке", 102, 44, WindowKind::Tool, 1127, 623, 0, 0,
                                  false, false, {}, {}};

}  // namespace kestu::lessons1
