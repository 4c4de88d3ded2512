// TForm3, general rules in Russian: window and element table, bottom to top.
// Backdrop, letter body, date and arrows are the pictures it shares with TForm2;
// Image7 and Image16 show one and the same spacing mark.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ElementRow kForm3Elements[] = {
    {"Image1", {0, 0, 1319, 675}, 1400, 909, "lessons1/section1/backdrop", true, true, true, Cursor::Arrow, OnMouseMove},  // backdrop
    {"Image2", {240, 242, 356, 246}, 331, 249, "lessons1/TForm3/Image2", false, true, true, Cursor::Arrow, OnMouseMove},  // rule 1
    {"Image4", {735, 143, 110, 73}, 110, 76, "lessons1/TForm3/Image4", false, false, true, Cursor::Arrow, NoEvents},  // letter: recipient block
    {"Image5", {738, 216, 137, 31}, 145, 39, "lessons1/TForm3/Image5", false, false, true, Cursor::Arrow, NoEvents},  // letter: salutation
    {"Image6", {733, 254, 394, 272}, 395, 273, "lessons1/section1/body", false, false, true, Cursor::Arrow, NoEvents},  // letter: body
    {"Image3", {714, 71, 135, 75}, 135, 75, "lessons1/TForm3/Image3", false, true, true, Cursor::Arrow, NoEvents},  // letter: sender block
    {"Image8", {723, 541, 97, 60}, 97, 63, "lessons1/TForm3/Image8", false, false, true, Cursor::Arrow, NoEvents},  // letter: closing block
    {"Image9", {587, 575, 44, 59}, 45, 59, "lessons1/section1/next", false, true, true, Cursor::Hand, OnMouseMove},  // Next arrow
    {"Image10", {583, 573, 47, 59}, 51, 59, "lessons1/section1/next-hi", false, false, true, Cursor::Hand, OnClick},  // Next arrow, highlighted
    {"Image11", {198, 577, 45, 59}, 45, 59, "lessons1/section1/back", false, false, false, Cursor::Hand, OnMouseMove},  // Back arrow
    {"Image13", {242, 242, 355, 302}, 355, 295, "lessons1/TForm3/Image13", false, false, true, Cursor::Arrow, NoEvents},  // rule 2
    {"Image12", {200, 573, 44, 62}, 45, 62, "lessons1/section1/back-hi", false, false, true, Cursor::Hand, OnClick},  // Back arrow, highlighted
    {"Image14", {247, 232, 353, 304}, 352, 304, "lessons1/TForm3/Image14", false, false, true, Cursor::Arrow, NoEvents},  // rule 3
    {"Image15", {238, 242, 362, 291}, 348, 266, "lessons1/TForm3/Image15", false, false, true, Cursor::Arrow, NoEvents},  // rule 4
    {"Image16", {743, 526, 84, 17}, 85, 18, "lessons1/TForm3/Image7", false, false, true, Cursor::Arrow, NoEvents},  // letter: spacing before the closing block
    {"Image17", {237, 233, 362, 311}, 353, 310, "lessons1/TForm3/Image17", false, false, true, Cursor::Arrow, NoEvents},  // rule 5
    {"Image18", {1025, 96, 96, 19}, 99, 19, "lessons1/section1/date", false, false, true, Cursor::Arrow, NoEvents},  // letter: date
    {"Image7", {746, 242, 84, 17}, 85, 18, "lessons1/TForm3/Image7", false, false, true, Cursor::Arrow, NoEvents},  // letter: spacing before the body
};

inline constexpr ScreenTable kForm3{"TForm3", "Form3", "Общие правила составления делового письма на английском языке", 10, 16, WindowKind::Tool, 1319, 675, 0, 0,
                                  true, false, kForm3Elements, {}};

}  // namespace kestu::lessons1
