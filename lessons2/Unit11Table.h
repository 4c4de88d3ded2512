// TForm11, the informal e-mail in Uzbek: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ElementRow kForm11Elements[] = {
    {"Image1", {0, 0, 1165, 641}, 1920, 1247, "lessons2/TForm11/Image1", true, true, true, Cursor::Arrow, NoEvents},  // the whole lesson
};

inline constexpr ScreenTable kForm11{"TForm11", "Form11", "Norasmiy e-mail yozish", 72, 30, WindowKind::Ordinary, 1165, 641, 1181, 680,
                                  false, false, kForm11Elements, {}};

}  // namespace kestu::lessons2
