// TForm2, general rules in Uzbek: window and element table, bottom to top.
// Backdrop, letter body, date and arrows are the pictures it shares with TForm3;
// Image7 and Image16 show one and the same spacing mark.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ElementRow kForm2Elements[] = {
    {"Image1", {0, 0, 1319, 677}, 1400, 909, "lessons1/section1/backdrop", true, true, true, Cursor::Arrow, OnMouseMove},  // backdrop
    {"Image2", {240, 242, 356, 246}, 343, 281, "lessons1/TForm2/Image2", false, true, true, Cursor::Arrow, OnMouseMove},  // rule 1
    {"Image4", {740, 144, 99, 73}, 99, 73, "lessons1/TForm2/Image4", false, false, true, Cursor::Arrow, NoEvents},  // letter: recipient block
    {"Image5", {743, 217, 109, 26}, 109, 27, "lessons1/TForm2/Image5", false, false, true, Cursor::Arrow, NoEvents},  // letter: salutation
    {"Image6", {733, 254, 394, 272}, 395, 273, "lessons1/section1/body", false, false, true, Cursor::Arrow, NoEvents},  // letter: body
    {"Image3", {716, 74, 135, 70}, 137, 71, "lessons1/TForm2/Image3", false, true, true, Cursor::Arrow, NoEvents},  // letter: sender block
    {"Image8", {718, 539, 97, 59}, 111, 59, "lessons1/TForm2/Image8", false, false, true, Cursor::Arrow, NoEvents},  // letter: closing block
    {"Image9", {587, 575, 44, 59}, 45, 59, "lessons1/section1/next", false, true, true, Cursor::Hand, OnMouseMove},  // Next arrow
    {"Image10", {583, 573, 47, 59}, 51, 59, "lessons1/section1/next-hi", false, false, true, Cursor::Hand, OnClick},  // Next arrow, highlighted
    {"Image11", {198, 577, 45, 59}, 45, 59, "lessons1/section1/back", false, false, false, Cursor::Hand, OnMouseMove},  // Back arrow
    {"Image13", {242, 242, 355, 302}, 350, 281, "lessons1/TForm2/Image13", false, false, true, Cursor::Arrow, NoEvents},  // rule 2
    {"Image12", {200, 573, 44, 62}, 45, 62, "lessons1/section1/back-hi", false, false, true, Cursor::Hand, OnClick},  // Back arrow, highlighted
    {"Image14", {247, 232, 353, 313}, 353, 313, "lessons1/TForm2/Image14", false, false, true, Cursor::Arrow, NoEvents},  // rule 3
    {"Image15", {238, 242, 362, 291}, 351, 269, "lessons1/TForm2/Image15", false, false, true, Cursor::Arrow, NoEvents},  // rule 4
    {"Image16", {732, 526, 70, 15}, 73, 15, "lessons1/TForm2/Image7", false, false, true, Cursor::Arrow, NoEvents},  // letter: spacing before the closing block
    {"Image17", {239, 239, 362, 311}, 351, 293, "lessons1/TForm2/Image17", false, false, true, Cursor::Arrow, NoEvents},  // rule 5
    {"Image18", {1025, 96, 96, 19}, 99, 19, "lessons1/section1/date", false, false, true, Cursor::Arrow, NoEvents},  // letter: date
    {"Image7", {739, 243, 70, 15}, 73, 15, "lessons1/TForm2/Image7", false, false, true, Cursor::Arrow, NoEvents},  // letter: spacing before the body
    {"Image19", {208, 117, 415, 78}, 417, 79, "lessons1/TForm2/Image19", false, true, true, Cursor::Arrow, NoEvents},  // Uzbek heading
};

inline constexpr ScreenTable kForm2{"TForm2", "Form2", "Ingliz tilida ish xatlarini yozishda qabul qilingan umumiy qoidalar", 11, 10, WindowKind::Tool, 1319, 677, 0, 0,
                                  true, false, kForm2Elements, {}};

}  // namespace kestu::lessons1
