// TForm6: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ScreenTable kForm6{"TForm6", "Form6", "Отчет о встрече", 63, 15, WindowKind::Ordinary, 1227, 666, 1243, 705,
                                  false, false, {}, {}};  // no handlers yet

}  // namespace kestu::lessons2
