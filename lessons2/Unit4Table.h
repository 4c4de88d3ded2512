// TForm4, the payment demand letters in Russian: window and element table, bottom to top.
// The sample letters are the pictures TForm5 shows, at the same rectangles.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ElementRow kForm4Elements[] = {
    {"Image1", {0, 0, 1259, 671}, 1920, 1247, "lessons2/TForm4/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // backdrop: grey board, framed advice, example heading, empty pinned sheet
    {"Image2", {241, 360, 177, 40}, 185, 47, "lessons2/TForm4/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // button letter 1
    {"Image3", {242, 441, 180, 36}, 188, 43, "lessons2/TForm4/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // button letter 2
    {"Image4", {242, 518, 178, 34}, 182, 38, "lessons2/TForm4/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // button letter 3
    {"Image5", {242, 595, 180, 35}, 187, 37, "lessons2/TForm4/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // button letter 4
    {"Image6", {237, 360, 186, 47}, 187, 49, "lessons2/TForm4/Image6", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button letter 1, highlighted twin
    {"Image7", {235, 436, 190, 49}, 197, 50, "lessons2/TForm4/Image7", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button letter 2, highlighted twin
    {"Image8", {235, 511, 190, 50}, 194, 52, "lessons2/TForm4/Image8", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button letter 3, highlighted twin
    {"Image9", {235, 588, 188, 51}, 203, 56, "lessons2/TForm4/Image9", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button letter 4, highlighted twin
    {"Image10", {678, 203, 457, 233}, 462, 243, "lessons2/section8/Image10", false, false, true, Cursor::Arrow, NoEvents},  // sample letter 1
    {"Image11", {680, 201, 457, 263}, 467, 264, "lessons2/section8/Image11", false, false, true, Cursor::Arrow, NoEvents},  // sample letter 2
    {"Image12", {677, 197, 461, 295}, 462, 295, "lessons2/section8/Image12", false, false, true, Cursor::Arrow, NoEvents},  // sample letter 3
    {"Image13", {674, 201, 467, 293}, 468, 295, "lessons2/section8/Image13", false, false, true, Cursor::Arrow, NoEvents},  // sample letter 4
};

inline constexpr ScreenTable kForm4{"TForm4", "Form4", "Письмо-запрос платежа", 35, 10, WindowKind::Ordinary, 1259, 671, 1275, 710,
                                  true, false, kForm4Elements, {}};

}  // namespace kestu::lessons2
