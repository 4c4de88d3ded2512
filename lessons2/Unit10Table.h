// TForm10, the informal e-mail in Russian: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ElementRow kForm10Elements[] = {
    {"Image1", {0, 0, 1155, 639}, 1920, 1247, "lessons2/TForm10/Image1", true, true, true, Cursor::Arrow, NoEvents},  // the whole lesson
};

inline constexpr ScreenTable kForm10{"TForm10", "Form10", "Написание неформального e-mail", 77, 32, WindowKind::Ordinary, 1155, 639, 1171, 678,
                                  false, false, kForm10Elements, {}};

}  // namespace kestu::lessons2
