// TForm6: window and element table, bottom to top.
// The six highlighted twins start visible.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ElementRow kForm6Elements[] = {
    {"Image1", {0, 0, 1227, 666}, 1400, 909, "lessons1/TForm6/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // teal page: cloud, white explanation box, heading, sample enquiry
    {"Image2", {28, 435, 152, 29}, 153, 29, "lessons1/TForm6/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // line 1, beginning: the address blocks
    {"Image3", {25, 466, 572, 31}, 575, 31, "lessons1/TForm6/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // line 2, salutation
    {"Image4", {26, 497, 410, 28}, 413, 29, "lessons1/TForm6/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // line 3, source of the information
    {"Image5", {26, 526, 358, 30}, 359, 31, "lessons1/TForm6/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // line 4, request for material
    {"Image6", {26, 557, 249, 30}, 251, 31, "lessons1/TForm6/Image6", false, true, true, Cursor::Hand, OnMouseMove},  // line 5, further question
    {"Image7", {26, 588, 101, 28}, 103, 31, "lessons1/TForm6/Image7", false, true, true, Cursor::Hand, OnMouseMove},  // line 6, signature
    {"Image8", {27, 435, 153, 29}, 157, 33, "lessons1/TForm6/Image8", false, true, true, Cursor::Hand, OnMouseMove | OnClick},  // line 1, highlighted twin
    {"Image9", {26, 466, 570, 32}, 573, 33, "lessons1/TForm6/Image9", false, true, true, Cursor::Hand, OnMouseMove | OnClick},  // line 2, highlighted twin
    {"Image10", {26, 498, 414, 28}, 417, 31, "lessons1/TForm6/Image10", false, true, true, Cursor::Hand, OnMouseMove | OnClick},  // line 3, highlighted twin
    {"Image11", {26, 527, 362, 30}, 367, 31, "lessons1/TForm6/Image11", false, true, true, Cursor::Hand, OnMouseMove | OnClick},  // line 4, highlighted twin
    {"Image12", {27, 560, 251, 27}, 257, 29, "lessons1/TForm6/Image12", false, true, true, Cursor::Hand, OnMouseMove | OnClick},  // line 5, highlighted twin
    {"Image13", {26, 589, 104, 27}, 107, 31, "lessons1/TForm6/Image13", false, true, true, Cursor::Hand, OnMouseMove | OnClick},  // line 6, highlighted twin
    {"Image14", {695, 21, 175, 176}, 197, 179, "lessons1/TForm6/Image14", false, false, true, Cursor::Arrow, NoEvents},  // marker 1 on the sheet
    {"Image15", {688, 303, 105, 24}, 129, 25, "lessons1/section3/Image15", false, false, true, Cursor::Arrow, NoEvents},  // marker 2 on the sheet
    {"Image16", {716, 360, 459, 44}, 475, 45, "lessons1/section3/Image16", false, false, true, Cursor::Arrow, NoEvents},  // marker 3 on the sheet
    {"Image17", {718, 381, 457, 21}, 475, 23, "lessons1/section3/Image17", false, false, true, Cursor::Arrow, NoEvents},  // marker 4 on the sheet
    {"Image18", {723, 403, 454, 19}, 452, 19, "lessons1/section3/Image18", false, false, true, Cursor::Arrow, NoEvents},  // marker 5 on the sheet
    {"Image19", {721, 456, 116, 24}, 118, 27, "lessons1/TForm6/Image19", false, false, true, Cursor::Arrow, NoEvents},  // marker 6 on the sheet
    {"Image20", {53, 167, 517, 118}, 529, 135, "lessons1/TForm6/Image20", false, false, true, Cursor::Arrow, NoEvents},  // panel 1 in the explanation box
    {"Image21", {172, 198, 280, 49}, 283, 49, "lessons1/section3/Image21", false, false, true, Cursor::Arrow, NoEvents},  // panel 2 in the explanation box
    {"Image22", {91, 145, 456, 174}, 477, 179, "lessons1/TForm6/Image22", false, false, true, Cursor::Arrow, NoEvents},  // panel 3 in the explanation box
    {"Image23", {131, 129, 403, 212}, 405, 217, "lessons1/TForm6/Image23", false, false, true, Cursor::Arrow, NoEvents},  // panel 4 in the explanation box
    {"Image24", {192, 159, 252, 147}, 263, 147, "lessons1/TForm6/Image24", false, false, true, Cursor::Arrow, NoEvents},  // panel 5 in the explanation box
    {"Image25", {143, 168, 334, 144}, 349, 153, "lessons1/TForm6/Image25", false, false, true, Cursor::Arrow, NoEvents},  // panel 6 in the explanation box
    {"Image26", {592, 122, 29, 25}, 35, 26, "lessons1/section3/Image26", false, false, true, Cursor::Hand, OnMouseMove},  // close mark
    {"Image27", {590, 122, 32, 28}, 38, 32, "lessons1/section3/Image27", false, false, true, Cursor::Hand, OnClick},  // close mark, highlighted twin
};

inline constexpr ScreenTable kForm6{"TForm6", "Form6", "Оформление письма - запроса информации", 64, 0, WindowKind::Tool, 1227, 666, 0, 0,
                                  false, false, kForm6Elements, {}};

}  // namespace kestu::lessons1
