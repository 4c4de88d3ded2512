// TForm9: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ElementRow kForm9Elements[] = {
    {"Image1", {0, 0, 1214, 670}, 1920, 1247, "lessons2/section10/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // pink gradient, the tilted frame behind the pages
    {"Image2", {79, 45, 1090, 474}, 1092, 474, "lessons2/TForm9/Image2", false, true, true, Cursor::Arrow, OnMouseMove},  // page 1: introduction, rules 1 to 5
    {"Image4", {1059, 532, 63, 50}, 73, 50, "lessons2/section10/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // forward arrow
    {"Image3", {143, 546, 65, 53}, 70, 56, "lessons2/section10/Image3", false, false, true, Cursor::Hand, OnMouseMove},  // back arrow
    {"Image5", {94, 45, 1022, 475}, 1022, 475, "lessons2/TForm9/Image5", false, false, true, Cursor::Arrow, OnMouseMove},  // page 2: rules 6 to 13
    {"Image6", {135, 539, 81, 68}, 83, 69, "lessons2/section10/Image6", false, false, true, Cursor::Hand, OnClick},  // back arrow, glowing twin of Image3
    {"Image7", {1052, 524, 77, 67}, 85, 81, "lessons2/section10/Image7", false, false, true, Cursor::Hand, OnClick},  // forward arrow, glowing twin of Image4
};

inline constexpr ScreenTable kForm9{"TForm9", "Form9", "Особенности оформления электронных писем (e-mail)", 54, 14, WindowKind::Ordinary, 1214, 670, 1230, 709,
                                  true, true, kForm9Elements, {}};

}  // namespace kestu::lessons2
