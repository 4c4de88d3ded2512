// TForm6: window and element table, bottom to top.
#pragma once

#include "runtime/core/Spec.h"

namespace kestu::lessons1 {

inline constexpr ScreenSpec kForm6{"TForm6", "Form6", "Оформление письма - запроса информации", 64, 0, WindowKind::Tool, 1227, 666, 0, 0,
                                  false, false, {}, {}};

}  // namespace kestu::lessons1
