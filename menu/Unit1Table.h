// TForm1, the main menu: the element tables of both programs, bottom to top.
// The two programs stack some elements differently and place the list items
// at their own rectangles; everything else is alike.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::menu {

inline constexpr ElementRow kForm1Elements_lessons1[] = {
    {"Image1", {0, 0, 612, 511}, 614, 513, "menu/title", true, true, true, Cursor::Arrow, OnMouseMove},  // start-page backdrop
    {"Image3", {309, 441, 66, 20}, 66, 20, "menu/russian", false, true, true, Cursor::Hand, OnMouseMove},  // Russian button, normal
    {"Image2", {223, 442, 56, 20}, 56, 20, "menu/uzbek", false, true, true, Cursor::Hand, OnMouseMove},  // Uzbek button, normal
    {"Image4", {224, 442, 56, 20}, 56, 20, "menu/uzbek-hi", false, false, true, Cursor::Hand, OnClick},  // Uzbek button, highlighted twin
    {"Image5", {308, 441, 66, 20}, 66, 20, "menu/russian-hi", false, false, true, Cursor::Hand, OnClick},  // Russian button, highlighted twin
    {"Image16", {0, 0, 612, 511}, 614, 513, "lessons1/menu/list", true, false, true, Cursor::Arrow, OnMouseMove},  // list and about backdrop
    {"Image6", {553, 23, 35, 27}, 39, 28, "menu/close", false, true, true, Cursor::Arrow, OnMouseMove},  // close button, normal
    {"Image7", {554, 24, 33, 29}, 33, 30, "menu/close-hi", false, false, true, Cursor::Hand, OnClick},  // close button, highlighted twin
    {"Image17", {9, 220, 48, 53}, 49, 55, "menu/back", false, false, true, Cursor::Hand, OnMouseMove},  // return arrow of the Uzbek list page, normal
    {"Image18", {11, 218, 45, 55}, 45, 55, "menu/back-hi", false, false, true, Cursor::Hand, OnClick},  // return arrow of the Uzbek list page, highlighted twin
    {"Image19", {139, 40, 420, 45}, 419, 45, "lessons1/menu/Image19", false, false, true, Cursor::Hand, OnMouseMove},  // Uzbek section item 1, normal
    {"Image24", {139, 419, 165, 25}, 165, 25, "lessons1/menu/Image24", false, false, true, Cursor::Hand, OnMouseMove},  // Uzbek section item 6, normal
    {"Image23", {141, 346, 207, 25}, 207, 25, "lessons1/menu/Image23", false, false, true, Cursor::Hand, OnMouseMove},  // Uzbek section item 5, normal
    {"Image22", {138, 275, 397, 25}, 397, 25, "lessons1/menu/Image22", false, false, true, Cursor::Hand, OnMouseMove},  // Uzbek section item 4, normal
    {"Image21", {139, 209, 298, 25}, 299, 25, "lessons1/menu/Image21", false, false, true, Cursor::Hand, OnMouseMove},  // Uzbek section item 3, normal
    {"Image20", {138, 125, 388, 43}, 389, 43, "lessons1/menu/Image20", false, false, true, Cursor::Hand, OnMouseMove},  // Uzbek section item 2, normal
    {"Image15", {138, 347, 210, 26}, 215, 27, "lessons1/menu/Image15", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Uzbek item 5
    {"Image14", {139, 419, 168, 27}, 177, 29, "lessons1/menu/Image14", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Uzbek item 6
    {"Image31", {138, 275, 396, 29}, 397, 29, "lessons1/menu/Image31", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Uzbek item 4
    {"Image32", {140, 210, 298, 26}, 299, 27, "lessons1/menu/Image32", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Uzbek item 3
    {"Image33", {139, 124, 387, 51}, 387, 51, "lessons1/menu/Image33", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Uzbek item 2
    {"Image34", {140, 40, 424, 48}, 415, 49, "lessons1/menu/Image34", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Uzbek item 1
    {"Image47", {9, 220, 47, 53}, 49, 55, "menu/back", false, false, true, Cursor::Hand, OnMouseMove},  // return arrow of the Russian list and about pages, normal
    {"Image48", {11, 218, 45, 55}, 45, 55, "menu/back-hi", false, false, true, Cursor::Hand, OnClick},  // return arrow of the Russian list and about pages, highlighted twin
    {"Image54", {137, 411, 434, 25}, 437, 25, "lessons1/menu/Image54", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Russian item 6
    {"Image53", {137, 345, 308, 28}, 309, 29, "lessons1/menu/Image53", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Russian item 5
    {"Image52", {137, 264, 380, 47}, 381, 47, "lessons1/menu/Image52", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Russian item 4
    {"Image51", {137, 196, 418, 27}, 423, 29, "lessons1/menu/Image51", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Russian item 3
    {"Image50", {136, 116, 407, 47}, 407, 47, "lessons1/menu/Image50", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Russian item 2
    {"Image49", {137, 31, 425, 46}, 425, 47, "lessons1/menu/Image49", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Russian item 1
    {"Image40", {139, 409, 431, 25}, 431, 25, "lessons1/menu/Image40", false, false, true, Cursor::Hand, OnMouseMove},  // Russian section item 6, normal
    {"Image39", {137, 346, 308, 23}, 311, 23, "lessons1/menu/Image39", false, false, true, Cursor::Hand, OnMouseMove},  // Russian section item 5, normal
    {"Image38", {136, 265, 379, 43}, 383, 43, "lessons1/menu/Image38", false, false, true, Cursor::Hand, OnMouseMove},  // Russian section item 4, normal
    {"Image37", {137, 197, 417, 23}, 423, 23, "lessons1/menu/Image37", false, false, true, Cursor::Hand, OnMouseMove},  // Russian section item 3, normal
    {"Image36", {137, 116, 406, 45}, 411, 45, "lessons1/menu/Image36", false, false, true, Cursor::Hand, OnMouseMove},  // Russian section item 2, normal
    {"Image35", {135, 28, 427, 45}, 427, 45, "lessons1/menu/Image35", false, false, true, Cursor::Hand, OnMouseMove},  // Russian section item 1, normal
    {"Image9", {542, 461, 56, 35}, 56, 37, "menu/help-hi", false, false, true, Cursor::Hand, OnClick},  // help button, highlighted twin
    {"Image10", {548, 468, 43, 22}, 47, 26, "menu/help", false, true, true, Cursor::Hand, OnMouseMove},  // help button, normal
};

inline constexpr ElementRow kForm1Elements_lessons2[] = {
    {"Image1", {0, 0, 612, 511}, 614, 513, "menu/title", true, true, true, Cursor::Arrow, OnMouseMove},  // start-page backdrop
    {"Image3", {309, 441, 66, 20}, 66, 20, "menu/russian", false, true, true, Cursor::Hand, OnMouseMove},  // Russian button, normal
    {"Image2", {223, 442, 56, 20}, 56, 20, "menu/uzbek", false, true, true, Cursor::Hand, OnMouseMove},  // Uzbek button, normal
    {"Image4", {224, 442, 56, 20}, 56, 20, "menu/uzbek-hi", false, false, true, Cursor::Hand, OnClick},  // Uzbek button, highlighted twin
    {"Image5", {308, 441, 66, 20}, 66, 20, "menu/russian-hi", false, false, true, Cursor::Hand, OnClick},  // Russian button, highlighted twin
    {"Image16", {0, 0, 612, 511}, 614, 513, "lessons2/menu/list", true, false, true, Cursor::Arrow, OnMouseMove},  // list and about backdrop
    {"Image6", {553, 23, 35, 27}, 39, 28, "menu/close", false, true, true, Cursor::Arrow, OnMouseMove},  // close button, normal
    {"Image7", {554, 24, 33, 29}, 33, 30, "menu/close-hi", false, false, true, Cursor::Hand, OnClick},  // close button, highlighted twin
    {"Image17", {9, 220, 48, 53}, 49, 55, "menu/back", false, false, true, Cursor::Hand, OnMouseMove},  // return arrow of the Uzbek list page, normal
    {"Image18", {11, 218, 45, 55}, 45, 55, "menu/back-hi", false, false, true, Cursor::Hand, OnClick},  // return arrow of the Uzbek list page, highlighted twin
    {"Image47", {9, 220, 47, 53}, 49, 55, "menu/back", false, false, true, Cursor::Hand, OnMouseMove},  // return arrow of the Russian list and about pages, normal
    {"Image48", {11, 218, 45, 55}, 45, 55, "menu/back-hi", false, false, true, Cursor::Hand, OnClick},  // return arrow of the Russian list and about pages, highlighted twin
    {"Image9", {542, 461, 56, 35}, 56, 37, "menu/help-hi", false, false, true, Cursor::Hand, OnClick},  // help button, highlighted twin
    {"Image10", {548, 468, 43, 22}, 47, 26, "menu/help", false, true, true, Cursor::Hand, OnMouseMove},  // help button, normal
    {"Image40", {132, 405, 287, 25}, 291, 25, "lessons2/menu/Image40", false, false, true, Cursor::Hand, OnMouseMove},  // Russian section item 6, normal
    {"Image39", {132, 326, 325, 25}, 327, 25, "lessons2/menu/Image39", false, false, true, Cursor::Hand, OnMouseMove},  // Russian section item 5, normal
    {"Image38", {131, 239, 427, 44}, 431, 45, "lessons2/menu/Image38", false, false, true, Cursor::Hand, OnMouseMove},  // Russian section item 4, normal
    {"Image37", {133, 165, 169, 22}, 169, 23, "lessons2/menu/Image37", false, false, true, Cursor::Hand, OnMouseMove},  // Russian section item 3, normal
    {"Image36", {134, 96, 240, 24}, 241, 25, "lessons2/menu/Image36", false, false, true, Cursor::Hand, OnMouseMove},  // Russian section item 2, normal
    {"Image35", {135, 28, 178, 25}, 179, 25, "lessons2/menu/Image35", false, false, true, Cursor::Hand, OnMouseMove},  // Russian section item 1, normal
    {"Image54", {131, 405, 289, 27}, 291, 27, "lessons2/menu/Image54", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Russian item 6
    {"Image53", {132, 327, 325, 25}, 327, 25, "lessons2/menu/Image53", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Russian item 5
    {"Image52", {131, 237, 429, 49}, 429, 49, "lessons2/menu/Image52", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Russian item 4
    {"Image51", {133, 164, 171, 27}, 171, 27, "lessons2/menu/Image51", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Russian item 3
    {"Image50", {133, 96, 241, 25}, 247, 25, "lessons2/menu/Image50", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Russian item 2
    {"Image49", {134, 29, 178, 26}, 181, 27, "lessons2/menu/Image49", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Russian item 1
    {"Image24", {131, 417, 249, 25}, 253, 27, "lessons2/menu/Image24", false, false, true, Cursor::Hand, OnMouseMove},  // Uzbek section item 6, normal
    {"Image23", {131, 339, 229, 26}, 229, 27, "lessons2/menu/Image23", false, false, true, Cursor::Hand, OnMouseMove},  // Uzbek section item 5, normal
    {"Image22", {132, 262, 419, 28}, 419, 29, "lessons2/menu/Image22", false, false, true, Cursor::Hand, OnMouseMove},  // Uzbek section item 4, normal
    {"Image21", {137, 188, 261, 25}, 263, 25, "lessons2/menu/Image21", false, false, true, Cursor::Hand, OnMouseMove},  // Uzbek section item 3, normal
    {"Image20", {138, 115, 279, 25}, 283, 25, "lessons2/menu/Image20", false, false, true, Cursor::Hand, OnMouseMove},  // Uzbek section item 2, normal
    {"Image19", {139, 40, 132, 21}, 133, 21, "lessons2/menu/Image19", false, false, true, Cursor::Hand, OnMouseMove},  // Uzbek section item 1, normal
    {"Image15", {132, 341, 227, 25}, 233, 25, "lessons2/menu/Image15", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Uzbek item 5
    {"Image14", {131, 418, 250, 27}, 251, 27, "lessons2/menu/Image14", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Uzbek item 6
    {"Image34", {139, 40, 130, 25}, 137, 25, "lessons2/menu/Image34", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Uzbek item 1
    {"Image33", {137, 116, 281, 27}, 281, 29, "lessons2/menu/Image33", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Uzbek item 2
    {"Image32", {136, 189, 261, 26}, 269, 27, "lessons2/menu/Image32", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Uzbek item 3
    {"Image31", {132, 263, 418, 29}, 421, 29, "lessons2/menu/Image31", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // twin of Uzbek item 4
};

inline constexpr ControlRow kForm1Controls[] = {
    {"MediaPlayer1", ControlKind::MediaPlayer, {557, 53, 29, 30}, false},
    {"Memo1", ControlKind::TextBox, {71, 58, 521, 414}, false},
};

inline constexpr ScreenTable kForm1_lessons1{"TForm1", "Form1", "Kestu", 320, 93, WindowKind::Borderless, 612, 511, 0, 0,
                                           false, false, kForm1Elements_lessons1, kForm1Controls};
inline constexpr ScreenTable kForm1_lessons2{"TForm1", "Form1", "Kestu", 346, 134, WindowKind::Borderless, 612, 511, 0, 0,
                                           false, false, kForm1Elements_lessons2, kForm1Controls};

}  // namespace kestu::menu
