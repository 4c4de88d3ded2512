// TForm7: window and element table, bottom to top.
// The six highlighted twins start visible.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ElementRow kForm7Elements[] = {
    {"Image1", {0, 0, 1228, 660}, 1400, 909, "lessons1/TForm7/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // teal page: cloud, white explanation box, heading, sample enquiry
    {"Image2", {28, 435, 142, 29}, 143, 25, "lessons1/TForm7/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // line 1, beginning: the address blocks
    {"Image3", {25, 466, 519, 29}, 521, 29, "lessons1/TForm7/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // line 2, salutation
    {"Image4", {26, 497, 434, 27}, 437, 27, "lessons1/TForm7/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // line 3, source of the information
    {"Image5", {26, 526, 350, 26}, 351, 27, "lessons1/TForm7/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // line 4, request for material
    {"Image6", {26, 557, 188, 26}, 189, 27, "lessons1/TForm7/Image6", false, true, true, Cursor::Hand, OnMouseMove},  // line 5, further question
    {"Image7", {26, 588, 68, 25}, 77, 25, "lessons1/TForm7/Image7", false, true, true, Cursor::Hand, OnMouseMove},  // line 6, signature
    {"Image8", {27, 435, 143, 29}, 145, 31, "lessons1/TForm7/Image8", false, true, true, Cursor::Hand, OnMouseMove | OnClick},  // line 1, highlighted twin
    {"Image9", {24, 467, 517, 28}, 521, 31, "lessons1/TForm7/Image9", false, true, true, Cursor::Hand, OnMouseMove | OnClick},  // line 2, highlighted twin
    {"Image10", {26, 498, 436, 28}, 437, 29, "lessons1/TForm7/Image10", false, true, true, Cursor::Hand, OnMouseMove | OnClick},  // line 3, highlighted twin
    {"Image11", {25, 525, 354, 31}, 355, 31, "lessons1/TForm7/Image11", false, true, true, Cursor::Hand, OnMouseMove | OnClick},  // line 4, highlighted twin
    {"Image12", {26, 558, 191, 29}, 195, 29, "lessons1/TForm7/Image12", false, true, true, Cursor::Hand, OnMouseMove | OnClick},  // line 5, highlighted twin
    {"Image13", {26, 587, 68, 27}, 69, 31, "lessons1/TForm7/Image13", false, true, true, Cursor::Hand, OnMouseMove | OnClick},  // line 6, highlighted twin
    {"Image14", {687, 18, 183, 174}, 185, 175, "lessons1/TForm7/Image14", false, false, true, Cursor::Arrow, NoEvents},  // marker 1 on the sheet
    {"Image15", {688, 303, 107, 24}, 129, 25, "lessons1/section3/Image15", false, false, true, Cursor::Arrow, NoEvents},  // marker 2 on the sheet
    {"Image16", {716, 360, 459, 44}, 475, 45, "lessons1/section3/Image16", false, false, true, Cursor::Arrow, NoEvents},  // marker 3 on the sheet
    {"Image17", {718, 381, 457, 21}, 475, 23, "lessons1/section3/Image17", false, false, true, Cursor::Arrow, NoEvents},  // marker 4 on the sheet
    {"Image18", {723, 403, 454, 19}, 452, 19, "lessons1/section3/Image18", false, false, true, Cursor::Arrow, NoEvents},  // marker 5 on the sheet
    {"Image19", {722, 458, 117, 21}, 117, 23, "lessons1/TForm7/Image19", false, false, true, Cursor::Arrow, NoEvents},  // marker 6 on the sheet
    {"Image20", {60, 189, 518, 118}, 525, 97, "lessons1/TForm7/Image20", false, false, true, Cursor::Arrow, NoEvents},  // panel 1 in the explanation box
    {"Image21", {172, 198, 280, 49}, 283, 49, "lessons1/section3/Image21", false, false, true, Cursor::Arrow, NoEvents},  // panel 2 in the explanation box
    {"Image22", {98, 152, 456, 174}, 453, 151, "lessons1/TForm7/Image22", false, false, true, Cursor::Arrow, NoEvents},  // panel 3 in the explanation box
    {"Image23", {132, 129, 403, 212}, 401, 213, "lessons1/TForm7/Image23", false, false, true, Cursor::Arrow, NoEvents},  // panel 4 in the explanation box
    {"Image24", {192, 166, 252, 147}, 279, 129, "lessons1/TForm7/Image24", false, false, true, Cursor::Arrow, NoEvents},  // panel 5 in the explanation box
    {"Image25", {118, 173, 427, 144}, 427, 123, "lessons1/TForm7/Image25", false, false, true, Cursor::Arrow, NoEvents},  // panel 6 in the explanation box
    {"Image26", {592, 122, 29, 25}, 35, 26, "lessons1/section3/Image26", false, false, true, Cursor::Hand, OnMouseMove},  // close mark
    {"Image27", {590, 122, 32, 28}, 38, 32, "lessons1/section3/Image27", false, false, true, Cursor::Hand, OnClick},  // close mark, highlighted twin
};

inline constexpr ScreenTable kForm7{"TForm7", "Form7", "Ma'lumotni so'rash xatini tuzish", 36, 12, WindowKind::Tool, 1228, 660, 0, 0,
                                  false, false, kForm7Elements, {}};

}  // namespace kestu::lessons1
