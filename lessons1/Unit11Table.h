// TForm11: window and element table, bottom to top.
// The expression lines lie above the sheet's elements, line 4 up to line 1;
// then the twins of lines 4, 3, 1 and 2.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ElementRow kForm11Elements[] = {
    {"Image1", {0, 0, 1224, 684}, 1400, 909, "lessons1/TForm11/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // bright green page: three advice boxes, pinned stack of blank sheets
    {"Image10", {660, 29, 47, 18}, 48, 20, "lessons1/section5/Image10", false, false, true, Cursor::Hand, OnMouseMove},  // Clear
    {"Image11", {659, 29, 49, 22}, 51, 22, "lessons1/section5/Image11", false, false, true, Cursor::Hand, OnClick},  // Clear, highlighted twin
    {"Image12", {715, 125, 400, 381}, 373, 383, "lessons1/TForm11/Image12", false, false, true, Cursor::Arrow, NoEvents},  // item 1: the heading block
    {"Image13", {663, 84, 468, 449}, 465, 435, "lessons1/TForm11/Image13", false, false, true, Cursor::Arrow, NoEvents},  // item 2, page 1: opening sentences
    {"Image14", {667, 84, 461, 356}, 467, 375, "lessons1/TForm11/Image14", false, false, true, Cursor::Arrow, NoEvents},  // item 2, page 2: opening sentences
    {"Image15", {663, 69, 465, 471}, 471, 435, "lessons1/TForm11/Image15", false, false, true, Cursor::Arrow, NoEvents},  // item 3, page 1: the problem
    {"Image16", {660, 60, 467, 500}, 477, 501, "lessons1/TForm11/Image16", false, false, true, Cursor::Arrow, NoEvents},  // item 3, page 2: remedy, copies, time limit
    {"Image17", {663, 60, 469, 461}, 469, 467, "lessons1/TForm11/Image17", false, false, true, Cursor::Arrow, NoEvents},  // item 3, page 3: urgency, refund, cancellation
    {"Image18", {692, 253, 405, 106}, 409, 107, "lessons1/section5/Image18", false, false, true, Cursor::Arrow, NoEvents},  // item 4: the closes
    {"Image19", {852, 577, 23, 19}, 23, 19, "lessons1/section5/Image19", false, false, true, Cursor::Hand, OnClick},  // item 2 pager: 1
    {"Image20", {905, 577, 20, 18}, 20, 18, "lessons1/section5/Image20", false, false, true, Cursor::Hand, OnClick},  // item 2 pager: 2
    {"Image21", {854, 578, 19, 21}, 25, 21, "lessons1/section5/Image21", false, false, true, Cursor::Hand, NoEvents},  // item 2 pager: current 1
    {"Image22", {905, 577, 21, 23}, 25, 23, "lessons1/section5/Image22", false, false, true, Cursor::Hand, NoEvents},  // item 2 pager: current 2
    {"Image23", {842, 598, 26, 24}, 28, 24, "lessons1/section5/Image23", false, false, true, Cursor::Hand, OnClick},  // item 3 pager: 1
    {"Image24", {877, 598, 25, 24}, 25, 24, "lessons1/section5/Image24", false, false, true, Cursor::Hand, OnClick},  // item 3 pager: 2
    {"Image25", {912, 598, 25, 24}, 25, 24, "lessons1/section5/Image25", false, false, true, Cursor::Hand, OnClick},  // item 3 pager: 3
    {"Image26", {843, 598, 25, 28}, 27, 28, "lessons1/section5/Image26", false, false, true, Cursor::Hand, NoEvents},  // item 3 pager: current 1
    {"Image27", {877, 598, 27, 29}, 29, 29, "lessons1/section5/Image27", false, false, true, Cursor::Hand, NoEvents},  // item 3 pager: current 2
    {"Image28", {912, 599, 25, 27}, 28, 27, "lessons1/section5/Image28", false, false, true, Cursor::Hand, NoEvents},  // item 3 pager: current 3
    {"Image5", {30, 626, 141, 27}, 141, 29, "lessons1/TForm11/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // line 4, the end of the letter
    {"Image4", {30, 597, 252, 27}, 255, 27, "lessons1/TForm11/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // line 3, the problem
    {"Image3", {30, 568, 536, 25}, 537, 25, "lessons1/TForm11/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // line 2, the introduction: facts of the purchase
    {"Image2", {31, 539, 114, 27}, 117, 27, "lessons1/TForm11/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // line 1, the opening
    {"Image9", {29, 626, 143, 28}, 143, 29, "lessons1/TForm11/Image9", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 4, highlighted twin
    {"Image8", {30, 597, 247, 29}, 247, 29, "lessons1/TForm11/Image8", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 3, highlighted twin
    {"Image6", {30, 540, 113, 28}, 119, 29, "lessons1/TForm11/Image6", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 1, highlighted twin
    {"Image7", {30, 567, 537, 31}, 543, 33, "lessons1/TForm11/Image7", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 2, highlighted twin
};

inline constexpr ScreenTable kForm11{"TForm11", "Form11", "Shikoyat xatini tuzish", 55, 6, WindowKind::Tool, 1224, 684, 0, 0,
                                  false, false, kForm11Elements, {}};

}  // namespace kestu::lessons1
