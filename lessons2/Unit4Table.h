// TForm4: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ScreenTable kForm4{"TForm4", "Form4", "Письмо-запрос платежа", 35, 10, WindowKind::Ordinary, 1259, 671, 1275, 710,
                                  false, false, {}, {}};  // no handlers yet

}  // namespace kestu::lessons2
