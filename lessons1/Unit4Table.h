// TForm4, basic expressions in Russian: window and element table, bottom to top.
// Topic t (1..14) has line Image(t+1), highlighted line Image(t+15) and panel
// Image(t+29). Z-order: lines, highlighted lines, panels 1-2, release arrow, panels 3-14.
// Backdrop and release arrow are the pictures it shares with TForm5.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ElementRow kForm4Elements[] = {
    {"Image1", {0, 0, 1127, 623}, 1400, 909, "lessons1/section2/backdrop", true, true, true, Cursor::Arrow, OnMouseMove},  // backdrop
    {"Image2", {77, 58, 126, 32}, 123, 25, "lessons1/TForm4/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // topic 1: line
    {"Image3", {70, 88, 352, 24}, 339, 25, "lessons1/TForm4/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // topic 2: line
    {"Image4", {74, 119, 351, 25}, 343, 23, "lessons1/TForm4/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // topic 3: line
    {"Image5", {70, 148, 104, 25}, 105, 29, "lessons1/TForm4/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // topic 4: line
    {"Image6", {72, 176, 258, 26}, 253, 29, "lessons1/TForm4/Image6", false, true, true, Cursor::Hand, OnMouseMove},  // topic 5: line
    {"Image7", {72, 205, 289, 32}, 285, 29, "lessons1/TForm4/Image7", false, true, true, Cursor::Hand, OnMouseMove},  // topic 6: line
    {"Image8", {71, 239, 391, 46}, 385, 47, "lessons1/TForm4/Image8", false, true, true, Cursor::Hand, OnMouseMove},  // topic 7: line
    {"Image9", {69, 287, 323, 51}, 319, 51, "lessons1/TForm4/Image9", false, true, true, Cursor::Hand, OnMouseMove},  // topic 8: line
    {"Image10", {71, 340, 241, 25}, 235, 27, "lessons1/TForm4/Image10", false, true, true, Cursor::Hand, OnMouseMove},  // topic 9: line
    {"Image11", {63, 370, 272, 32}, 281, 27, "lessons1/TForm4/Image11", false, true, true, Cursor::Hand, OnMouseMove},  // topic 10: line
    {"Image12", {65, 403, 245, 29}, 237, 25, "lessons1/TForm4/Image12", false, true, true, Cursor::Hand, OnMouseMove},  // topic 11: line
    {"Image13", {62, 435, 296, 26}, 297, 27, "lessons1/TForm4/Image13", false, true, true, Cursor::Hand, OnMouseMove},  // topic 12: line
    {"Image14", {61, 461, 356, 46}, 355, 49, "lessons1/TForm4/Image14", false, true, true, Cursor::Hand, OnMouseMove},  // topic 13: line
    {"Image15", {58, 512, 118, 25}, 121, 29, "lessons1/TForm4/Image15", false, true, true, Cursor::Hand, OnMouseMove},  // topic 14: line
    {"Image16", {73, 52, 132, 33}, 125, 33, "lessons1/TForm4/Image16", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 1: highlighted line
    {"Image17", {73, 87, 347, 33}, 345, 25, "lessons1/TForm4/Image17", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 2: highlighted line
    {"Image18", {72, 115, 364, 33}, 355, 29, "lessons1/TForm4/Image18", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 3: highlighted line
    {"Image19", {73, 147, 108, 34}, 107, 27, "lessons1/TForm4/Image19", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 4: highlighted line
    {"Image20", {74, 175, 259, 26}, 255, 27, "lessons1/TForm4/Image20", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 5: highlighted line
    {"Image21", {73, 201, 288, 30}, 295, 31, "lessons1/TForm4/Image21", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 6: highlighted line
    {"Image22", {71, 235, 392, 49}, 399, 51, "lessons1/TForm4/Image22", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 7: highlighted line
    {"Image23", {72, 287, 321, 52}, 319, 51, "lessons1/TForm4/Image23", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 8: highlighted line
    {"Image24", {71, 339, 244, 27}, 243, 27, "lessons1/TForm4/Image24", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 9: highlighted line
    {"Image25", {60, 367, 281, 28}, 281, 29, "lessons1/TForm4/Image25", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 10: highlighted line
    {"Image26", {62, 400, 248, 27}, 249, 27, "lessons1/TForm4/Image26", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 11: highlighted line
    {"Image27", {61, 433, 299, 28}, 299, 27, "lessons1/TForm4/Image27", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 12: highlighted line
    {"Image28", {61, 461, 366, 53}, 367, 53, "lessons1/TForm4/Image28", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 13: highlighted line
    {"Image29", {61, 508, 122, 33}, 125, 33, "lessons1/TForm4/Image29", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 14: highlighted line
    {"Image30", {603, 110, 412, 361}, 413, 363, "lessons1/TForm4/Image30", false, false, true, Cursor::Arrow, NoEvents},  // topic 1: expression panel
    {"Image31", {598, 78, 454, 451}, 459, 451, "lessons1/TForm4/Image31", false, false, true, Cursor::Arrow, NoEvents},  // topic 2: expression panel
    {"Image44", {478, 35, 36, 63}, 37, 57, "lessons1/section2/release", false, false, false, Cursor::Arrow, OnMouseMove},  // release arrow; enabled = pinned mode
    {"Image45", {443, 5, 111, 124}, 115, 125, "lessons1/section2/release-hi", false, false, true, Cursor::Hand, OnClick},  // release arrow, highlighted
    {"Image32", {600, 126, 456, 342}, 457, 345, "lessons1/TForm4/Image32", false, false, true, Cursor::Arrow, NoEvents},  // topic 3: expression panel
    {"Image33", {595, 98, 465, 379}, 469, 379, "lessons1/TForm4/Image33", false, false, true, Cursor::Arrow, NoEvents},  // topic 4: expression panel
    {"Image34", {615, 103, 432, 407}, 433, 407, "lessons1/TForm4/Image34", false, false, true, Cursor::Arrow, NoEvents},  // topic 5: expression panel
    {"Image35", {603, 106, 437, 382}, 437, 385, "lessons1/TForm4/Image35", false, false, true, Cursor::Arrow, NoEvents},  // topic 6: expression panel
    {"Image36", {595, 108, 462, 379}, 465, 379, "lessons1/TForm4/Image36", false, false, true, Cursor::Arrow, NoEvents},  // topic 7: expression panel
    {"Image37", {608, 134, 435, 339}, 435, 339, "lessons1/TForm4/Image37", false, false, true, Cursor::Arrow, NoEvents},  // topic 8: expression panel
    {"Image38", {604, 100, 451, 389}, 451, 389, "lessons1/TForm4/Image38", false, false, true, Cursor::Arrow, NoEvents},  // topic 9: expression panel
    {"Image39", {617, 122, 435, 335}, 435, 335, "lessons1/TForm4/Image39", false, false, true, Cursor::Arrow, NoEvents},  // topic 10: expression panel
    {"Image40", {592, 84, 471, 448}, 471, 449, "lessons1/TForm4/Image40", false, false, true, Cursor::Arrow, NoEvents},  // topic 11: expression panel
    {"Image41", {604, 116, 451, 368}, 451, 369, "lessons1/TForm4/Image41", false, false, true, Cursor::Arrow, NoEvents},  // topic 12: expression panel
    {"Image42", {618, 96, 406, 411}, 407, 413, "lessons1/TForm4/Image42", false, false, true, Cursor::Arrow, NoEvents},  // topic 13: expression panel
    {"Image43", {642, 122, 383, 324}, 383, 329, "lessons1/TForm4/Image43", false, false, true, Cursor::Arrow, NoEvents},  // topic 14: expression panel
};

inline constexpr ScreenTable kForm4{"TForm4", "Form4", "Основные выражения, принятые в деловой переписке", 102, 44, WindowKind::Tool, 1127, 623, 0, 0,
                                  false, false, kForm4Elements, {}};

}  // namespace kestu::lessons1
