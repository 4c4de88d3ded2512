// TForm9: window and element table, bottom to top.
// The expression lines and their twins are stacked from line 6 up to line 1.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ElementRow kForm9Elements[] = {
    {"Image1", {0, 0, 1214, 664}, 1400, 909, "lessons1/TForm9/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // brown page: note box, orange explanation box, sample reply
    {"Image7", {37, 318, 65, 23}, 65, 23, "lessons1/TForm9/Image7", false, true, true, Cursor::Hand, OnMouseMove},  // line 6, signature
    {"Image6", {37, 286, 395, 27}, 395, 27, "lessons1/TForm9/Image6", false, true, true, Cursor::Hand, OnMouseMove},  // line 5, hope of working together
    {"Image5", {37, 257, 247, 27}, 247, 27, "lessons1/TForm9/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // line 4, answer to a further question
    {"Image4", {37, 226, 294, 26}, 297, 27, "lessons1/TForm9/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // line 3, the information asked for
    {"Image3", {38, 195, 393, 27}, 397, 27, "lessons1/TForm9/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // line 2, thanks for the enquiry
    {"Image2", {37, 165, 100, 27}, 105, 29, "lessons1/TForm9/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // line 1, salutation
    {"Image13", {36, 317, 67, 29}, 71, 29, "lessons1/TForm9/Image13", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 6, highlighted twin
    {"Image12", {36, 285, 397, 31}, 401, 33, "lessons1/TForm9/Image12", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 5, highlighted twin
    {"Image11", {37, 256, 249, 31}, 253, 31, "lessons1/TForm9/Image11", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 4, highlighted twin
    {"Image10", {37, 226, 293, 30}, 299, 31, "lessons1/TForm9/Image10", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 3, highlighted twin
    {"Image9", {38, 195, 395, 29}, 399, 29, "lessons1/TForm9/Image9", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 2, highlighted twin
    {"Image8", {36, 164, 102, 31}, 103, 31, "lessons1/TForm9/Image8", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 1, highlighted twin
    {"Image14", {682, 314, 138, 22}, 141, 25, "lessons1/section4/Image14", false, false, true, Cursor::Arrow, NoEvents},  // marker 1 on the sheet
    {"Image15", {718, 366, 447, 37}, 451, 39, "lessons1/section4/Image15", false, false, true, Cursor::Arrow, NoEvents},  // marker 2 on the sheet
    {"Image16", {682, 416, 325, 22}, 347, 31, "lessons1/section4/Image16", false, false, true, Cursor::Arrow, NoEvents},  // marker 3 on the sheet
    {"Image17", {719, 419, 422, 53}, 422, 55, "lessons1/section4/Image17", false, false, true, Cursor::Arrow, NoEvents},  // marker 4 on the sheet
    {"Image18", {721, 488, 321, 18}, 322, 21, "lessons1/section4/Image18", false, false, true, Cursor::Arrow, NoEvents},  // marker 5 on the sheet
    {"Image19", {722, 532, 103, 27}, 104, 28, "lessons1/section4/Image19", false, false, true, Cursor::Arrow, NoEvents},  // marker 6 on the sheet
    {"Image20", {132, 440, 355, 107}, 373, 111, "lessons1/section4/Image20", false, false, true, Cursor::Arrow, NoEvents},  // panel 1 in the explanation box
    {"Image21", {61, 417, 528, 148}, 531, 155, "lessons1/TForm9/Image21", false, false, true, Cursor::Arrow, NoEvents},  // panel 2 in the explanation box
    {"Image22", {122, 385, 396, 225}, 397, 225, "lessons1/TForm9/Image22", false, false, true, Cursor::Arrow, NoEvents},  // panel 3 in the explanation box
    {"Image23", {97, 390, 456, 218}, 461, 219, "lessons1/TForm9/Image23", false, false, true, Cursor::Arrow, NoEvents},  // panel 4 in the explanation box
    {"Image24", {34, 430, 582, 143}, 583, 147, "lessons1/TForm9/Image24", false, false, true, Cursor::Arrow, NoEvents},  // panel 5 in the explanation box
    {"Image25", {63, 442, 510, 99}, 513, 103, "lessons1/TForm9/Image25", false, false, true, Cursor::Arrow, NoEvents},  // panel 6 in the explanation box
    {"Image26", {591, 366, 28, 25}, 29, 25, "lessons1/section4/Image26", false, false, true, Cursor::Hand, OnMouseMove},  // close mark
    {"Image27", {588, 365, 32, 28}, 33, 31, "lessons1/section4/Image27", false, false, true, Cursor::Hand, OnClick},  // close mark, highlighted twin
};

inline constexpr ScreenTable kForm9{"TForm9", "Form9", "Ma'lumotni so'rash xatiga javob xatini tuzish", 42, 14, WindowKind::Tool, 1214, 664, 0, 0,
                                  false, false, kForm9Elements, {}};

}  // namespace kestu::lessons1
