// TForm8: window and element table, bottom to top.
// The expression lines and their twins are stacked from line 6 up to line 1.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ElementRow kForm8Elements[] = {
    {"Image1", {0, 0, 1216, 667}, 1400, 909, "lessons1/TForm8/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // brown page: note box, orange explanation box, sample reply
    {"Image7", {38, 316, 97, 29}, 97, 29, "lessons1/TForm8/Image7", false, true, true, Cursor::Hand, OnMouseMove},  // line 6, signature
    {"Image6", {37, 286, 605, 29}, 609, 29, "lessons1/TForm8/Image6", false, true, true, Cursor::Hand, OnMouseMove},  // line 5, hope of working together
    {"Image5", {37, 257, 314, 27}, 325, 27, "lessons1/TForm8/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // line 4, answer to a further question
    {"Image4", {37, 226, 359, 27}, 359, 27, "lessons1/TForm8/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // line 3, the information asked for
    {"Image3", {38, 195, 343, 27}, 347, 27, "lessons1/TForm8/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // line 2, thanks for the enquiry
    {"Image2", {37, 165, 124, 27}, 135, 27, "lessons1/TForm8/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // line 1, salutation
    {"Image13", {37, 318, 102, 28}, 107, 29, "lessons1/TForm8/Image13", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 6, highlighted twin
    {"Image12", {36, 286, 611, 31}, 611, 31, "lessons1/TForm8/Image12", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 5, highlighted twin
    {"Image11", {37, 258, 318, 27}, 323, 27, "lessons1/TForm8/Image11", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 4, highlighted twin
    {"Image10", {36, 227, 365, 27}, 367, 27, "lessons1/TForm8/Image10", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 3, highlighted twin
    {"Image9", {38, 196, 347, 29}, 347, 29, "lessons1/TForm8/Image9", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 2, highlighted twin
    {"Image8", {36, 164, 124, 30}, 129, 31, "lessons1/TForm8/Image8", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 1, highlighted twin
    {"Image14", {682, 314, 138, 22}, 141, 25, "lessons1/section4/Image14", false, false, true, Cursor::Arrow, NoEvents},  // marker 1 on the sheet
    {"Image15", {718, 366, 447, 37}, 451, 39, "lessons1/section4/Image15", false, false, true, Cursor::Arrow, NoEvents},  // marker 2 on the sheet
    {"Image16", {682, 416, 325, 22}, 347, 31, "lessons1/section4/Image16", false, false, true, Cursor::Arrow, NoEvents},  // marker 3 on the sheet
    {"Image17", {719, 419, 422, 53}, 422, 55, "lessons1/section4/Image17", false, false, true, Cursor::Arrow, NoEvents},  // marker 4 on the sheet
    {"Image18", {721, 488, 321, 18}, 322, 21, "lessons1/section4/Image18", false, false, true, Cursor::Arrow, NoEvents},  // marker 5 on the sheet
    {"Image19", {722, 532, 103, 27}, 104, 28, "lessons1/section4/Image19", false, false, true, Cursor::Arrow, NoEvents},  // marker 6 on the sheet
    {"Image20", {132, 440, 355, 107}, 373, 111, "lessons1/section4/Image20", false, false, true, Cursor::Arrow, NoEvents},  // panel 1 in the explanation box
    {"Image21", {67, 405, 504, 172}, 513, 173, "lessons1/TForm8/Image21", false, false, true, Cursor::Arrow, NoEvents},  // panel 2 in the explanation box
    {"Image22", {160, 387, 330, 221}, 331, 223, "lessons1/TForm8/Image22", false, false, true, Cursor::Arrow, NoEvents},  // panel 3 in the explanation box
    {"Image23", {38, 407, 575, 178}, 575, 181, "lessons1/TForm8/Image23", false, false, true, Cursor::Arrow, NoEvents},  // panel 4 in the explanation box
    {"Image24", {36, 424, 578, 150}, 583, 153, "lessons1/TForm8/Image24", false, false, true, Cursor::Arrow, NoEvents},  // panel 5 in the explanation box
    {"Image25", {55, 423, 528, 132}, 533, 143, "lessons1/TForm8/Image25", false, false, true, Cursor::Arrow, NoEvents},  // panel 6 in the explanation box
    {"Image26", {591, 366, 28, 25}, 29, 25, "lessons1/section4/Image26", false, false, true, Cursor::Hand, OnMouseMove},  // close mark
    {"Image27", {588, 365, 32, 28}, 33, 31, "lessons1/section4/Image27", false, false, true, Cursor::Hand, OnClick},  // close mark, highlighted twin
};

inline constexpr ScreenTable kForm8{"TForm8", "Form8", "Оформление письма - ответа на запрос информации", 66, 16, WindowKind::Tool, 1216, 667, 0, 0,
                                  false, false, kForm8Elements, {}};

}  // namespace kestu::lessons1
