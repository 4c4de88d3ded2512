// TForm8: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ElementRow kForm8Elements[] = {
    {"Image1", {0, 0, 1216, 667}, 1920, 1247, "lessons2/section10/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // pink gradient, the tilted frame behind the pages
    {"Image2", {74, 17, 1055, 483}, 1059, 483, "lessons2/TForm8/Image2", false, true, true, Cursor::Arrow, OnMouseMove},  // page 1: introduction, rules 1 to 5
    {"Image4", {1059, 532, 63, 50}, 73, 50, "lessons2/section10/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // forward arrow
    {"Image3", {143, 546, 65, 53}, 70, 56, "lessons2/section10/Image3", false, false, true, Cursor::Hand, OnMouseMove},  // back arrow
    {"Image5", {75, 14, 1055, 489}, 1099, 489, "lessons2/TForm8/Image5", false, false, true, Cursor::Arrow, OnMouseMove},  // page 2: rules 6 to 13
    {"Image6", {135, 539, 81, 68}, 83, 69, "lessons2/section10/Image6", false, false, true, Cursor::Hand, OnClick},  // back arrow, glowing twin of Image3
    {"Image7", {1052, 524, 77, 67}, 85, 81, "lessons2/section10/Image7", false, false, true, Cursor::Hand, OnClick},  // forward arrow, glowing twin of Image4
};

inline constexpr ScreenTable kForm8{"TForm8", "Form8", "Elektron xatlar (e-mail) tuzishni o'ziga xosliklari", 51, 26, WindowKind::Ordinary, 1216, 667, 1232, 706,
                                  true, true, kForm8Elements, {}};

}  // namespace kestu::lessons2
