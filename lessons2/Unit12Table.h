// TForm12, holiday greetings in Russian: window and element table, bottom to top.
// The examples page is the picture it shares with TForm13.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ElementRow kForm12Elements[] = {
    {"Image1", {0, 0, 1147, 627}, 1920, 1247, "lessons2/TForm12/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // backdrop
    {"Image3", {807, 541, 100, 21}, 110, 25, "lessons2/TForm12/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // examples button
    {"Image4", {802, 541, 109, 27}, 112, 31, "lessons2/TForm12/Image4", false, false, true, Cursor::Hand, OnClick},  // examples button, highlighted
    {"Image7", {584, 9, 521, 523}, 545, 524, "lessons2/section12/examples", false, false, true, Cursor::Arrow, OnMouseMove},  // examples page
    {"Image5", {828, 545, 58, 20}, 66, 24, "lessons2/TForm12/Image5", false, false, true, Cursor::Hand, OnMouseMove},  // back button
    {"Image6", {826, 545, 63, 23}, 75, 28, "lessons2/TForm12/Image6", false, false, true, Cursor::Hand, OnClick},  // back button, highlighted
    {"Image2", {586, -1, 515, 525}, 529, 525, "lessons2/TForm12/Image2", false, true, true, Cursor::Arrow, OnMouseMove},  // explanation page
};

inline constexpr ScreenTable kForm12{"TForm12", "Form12", "Поздравление с праздниками", 84, 34, WindowKind::Ordinary, 1147, 627, 1163, 666,
                                  true, true, kForm12Elements, {}};

}  // namespace kestu::lessons2
