// TForm5, the payment demand letters in Uzbek: window and element table, bottom to top.
// The sample letters are the pictures TForm4 shows, at the same rectangles;
// here they lie beneath the buttons.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ElementRow kForm5Elements[] = {
    {"Image1", {0, 0, 1273, 667}, 1920, 1247, "lessons2/TForm5/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // backdrop: grey board, framed advice, example heading, empty pinned sheet
    {"Image13", {674, 201, 467, 293}, 468, 295, "lessons2/section8/Image13", false, false, true, Cursor::Arrow, NoEvents},  // sample letter 4
    {"Image12", {677, 197, 461, 295}, 462, 295, "lessons2/section8/Image12", false, false, true, Cursor::Arrow, NoEvents},  // sample letter 3
    {"Image11", {680, 201, 457, 263}, 467, 264, "lessons2/section8/Image11", false, false, true, Cursor::Arrow, NoEvents},  // sample letter 2
    {"Image10", {678, 203, 457, 233}, 462, 243, "lessons2/section8/Image10", false, false, true, Cursor::Arrow, NoEvents},  // sample letter 1
    {"Image2", {272, 371, 101, 35}, 106, 37, "lessons2/TForm5/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // button letter 1
    {"Image3", {270, 449, 101, 32}, 106, 41, "lessons2/TForm5/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // button letter 2
    {"Image4", {271, 525, 102, 35}, 109, 37, "lessons2/TForm5/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // button letter 3
    {"Image5", {270, 600, 101, 35}, 112, 38, "lessons2/TForm5/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // button letter 4
    {"Image6", {266, 366, 107, 46}, 114, 47, "lessons2/TForm5/Image6", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button letter 1, highlighted twin
    {"Image7", {266, 444, 107, 44}, 113, 46, "lessons2/TForm5/Image7", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button letter 2, highlighted twin
    {"Image8", {266, 520, 106, 45}, 113, 49, "lessons2/TForm5/Image8", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button letter 3, highlighted twin
    {"Image9", {265, 595, 108, 49}, 120, 56, "lessons2/TForm5/Image9", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button letter 4, highlighted twin
};

inline constexpr ScreenTable kForm5{"TForm5", "Form5", "To'lov haqidagi talabnoma xat", 38, 10, WindowKind::Ordinary, 1273, 667, 1289, 706,
                                  true, false, kForm5Elements, {}};

}  // namespace kestu::lessons2
