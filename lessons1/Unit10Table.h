// TForm10: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ElementRow kForm10Elements[] = {
    {"Image1", {0, 0, 1228, 675}, 1400, 909, "lessons1/TForm10/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // bright green page: three advice boxes, pinned stack of blank sheets
    {"Image2", {31, 539, 113, 29}, 113, 29, "lessons1/TForm10/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // line 1, the opening
    {"Image3", {30, 568, 578, 27}, 579, 27, "lessons1/TForm10/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // line 2, the introduction: facts of the purchase
    {"Image4", {30, 597, 269, 27}, 271, 27, "lessons1/TForm10/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // line 3, the problem
    {"Image5", {30, 626, 168, 27}, 169, 27, "lessons1/TForm10/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // line 4, the end of the letter
    {"Image6", {30, 539, 114, 30}, 119, 31, "lessons1/TForm10/Image6", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 1, highlighted twin
    {"Image7", {29, 568, 579, 30}, 581, 31, "lessons1/TForm10/Image7", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 2, highlighted twin
    {"Image8", {30, 597, 270, 29}, 275, 29, "lessons1/TForm10/Image8", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 3, highlighted twin
    {"Image9", {29, 626, 173, 31}, 177, 31, "lessons1/TForm10/Image9", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 4, highlighted twin
    {"Image10", {660, 29, 47, 18}, 48, 20, "lessons1/section5/Image10", false, false, true, Cursor::Hand, OnMouseMove},  // Clear
    {"Image11", {659, 29, 49, 22}, 51, 22, "lessons1/section5/Image11", false, false, true, Cursor::Hand, OnClick},  // Clear, highlighted twin
    {"Image12", {715, 125, 356, 368}, 359, 369, "lessons1/TForm10/Image12", false, false, true, Cursor::Arrow, NoEvents},  // item 1: the heading block
    {"Image13", {663, 67, 470, 449}, 471, 449, "lessons1/TForm10/Image13", false, false, true, Cursor::Arrow, NoEvents},  // item 2, page 1: opening sentences
    {"Image14", {669, 76, 461, 317}, 461, 317, "lessons1/TForm10/Image14", false, false, true, Cursor::Arrow, NoEvents},  // item 2, page 2: opening sentences
    {"Image15", {663, 70, 465, 471}, 471, 475, "lessons1/TForm10/Image15", false, false, true, Cursor::Arrow, NoEvents},  // item 3, page 1: the problem
    {"Image16", {662, 64, 467, 509}, 473, 536, "lessons1/TForm10/Image16", false, false, true, Cursor::Arrow, NoEvents},  // item 3, page 2: remedy, copies, time limit
    {"Image17", {662, 64, 470, 461}, 470, 461, "lessons1/TForm10/Image17", false, false, true, Cursor::Arrow, NoEvents},  // item 3, page 3: urgency, refund, cancellation
    {"Image18", {692, 253, 405, 106}, 409, 107, "lessons1/section5/Image18", false, false, true, Cursor::Arrow, NoEvents},  // item 4: the closes
    {"Image19", {852, 577, 23, 19}, 23, 19, "lessons1/section5/Image19", false, false, true, Cursor::Hand, OnClick},  // item 2 pager: 1
    {"Image20", {905, 577, 20, 18}, 20, 18, "lessons1/section5/Image20", false, false, true, Cursor::Hand, OnClick},  // item 2 pager: 2
    {"Image21", {854, 578, 19, 21}, 25, 21, "lessons1/section5/Image21", false, false, true, Cursor::Hand, NoEvents},  // item 2 pager: current 1
    {"Image22", {905, 577, 21, 23}, 25, 23, "lessons1/section5/Image22", false, false, true, Cursor::Hand, NoEvents},  // item 2 pager: current 2
    {"Image23", {842, 598, 26, 24}, 28, 24, "lessons1/section5/Image23", false, false, true, Cursor::Hand, OnClick},  // item 3 pager: 1
    {"Image24", {877, 598, 25, 24}, 25, 24, "lessons1/section5/Image24", false, false, true, Cursor::Hand, OnClick},  // item 3 pager: 2
    {"Image25", {912, 598, 25, 24}, 25, 24, "lessons1/section5/Image25", false, false, true, Cursor::Hand, OnClick},  // item 3 pager: 3
    {"Image26", {843, 598, 25, 28}, 27, 28, "lessons1/section5/Image26", false, false, true, Cursor::Hand, NoEvents},  // item 3 pager: current 1
    {"Image27", {877, 598, 26, 29}, 29, 29, "lessons1/section5/Image27", false, false, true, Cursor::Hand, NoEvents},  // item 3 pager: current 2
    {"Image28", {912, 599, 25, 27}, 28, 27, "lessons1/section5/Image28", false, false, true, Cursor::Hand, NoEvents},  // item 3 pager: current 3
};

inline constexpr ScreenTable kForm10{"TForm10", "Form10", "Оформление письма - жалобы", 54, 20, WindowKind::Tool, 1228, 675, 0, 0,
                                  false, false, kForm10Elements, {}};

}  // namespace kestu::lessons1
