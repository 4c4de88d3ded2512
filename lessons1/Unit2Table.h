// TForm2: window and element table, bottom to top.
#pragma once

#include "runtime/core/Spec.h"

namespace kestu::lessons1 {

inline constexpr ScreenSpec kForm2{"TForm2", "Form2", "Ingliz tilida ish xatlarini yozishda qabul qilingan umumiy qoidalar", 11, 10, WindowKind::Tool, 1319, 677, 0, 0,
                                  true, false, {}, {}};

}  // namespace kestu::lessons1
