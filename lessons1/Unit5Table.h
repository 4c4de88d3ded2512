// TForm5, basic expressions in Uzbek: window and element table, bottom to top.
// Topic t (1..14) has line Image(t+1), highlighted line Image(t+15) and panel
// Image(t+29). Z-order: panels 1-2, release arrow, panels 3-14, lines (14 down to 1), highlighted lines.
// Backdrop and release arrow are the pictures it shares with TForm4.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ElementRow kForm5Elements[] = {
    {"Image1", {0, 0, 1111, 617}, 1400, 909, "lessons1/section2/backdrop", true, true, true, Cursor::Arrow, OnMouseMove},  // backdrop
    {"Image30", {568, 10, 492, 451}, 471, 451, "lessons1/TForm5/Image30", false, false, true, Cursor::Arrow, NoEvents},  // topic 1: expression panel
    {"Image31", {570, 11, 496, 520}, 517, 519, "lessons1/TForm5/Image31", false, false, true, Cursor::Arrow, NoEvents},  // topic 2: expression panel
    {"Image44", {478, 35, 36, 63}, 37, 57, "lessons1/section2/release", false, false, false, Cursor::Arrow, OnMouseMove},  // release arrow; enabled = pinned mode
    {"Image45", {443, 5, 111, 124}, 115, 125, "lessons1/section2/release-hi", false, false, true, Cursor::Hand, OnClick},  // release arrow, highlighted
    {"Image32", {570, 10, 495, 465}, 509, 465, "lessons1/TForm5/Image32", false, false, true, Cursor::Arrow, NoEvents},  // topic 3: expression panel
    {"Image33", {568, 12, 499, 473}, 517, 473, "lessons1/TForm5/Image33", false, false, true, Cursor::Arrow, NoEvents},  // topic 4: expression panel
    {"Image34", {569, 7, 496, 469}, 509, 469, "lessons1/TForm5/Image34", false, false, true, Cursor::Arrow, NoEvents},  // topic 5: expression panel
    {"Image35", {567, 10, 500, 494}, 531, 497, "lessons1/TForm5/Image35", false, false, true, Cursor::Arrow, NoEvents},  // topic 6: expression panel
    {"Image36", {569, 10, 495, 465}, 523, 465, "lessons1/TForm5/Image36", false, false, true, Cursor::Arrow, NoEvents},  // topic 7: expression panel
    {"Image37", {570, 10, 496, 463}, 525, 463, "lessons1/TForm5/Image37", false, false, true, Cursor::Arrow, NoEvents},  // topic 8: expression panel
    {"Image38", {570, 7, 496, 511}, 523, 511, "lessons1/TForm5/Image38", false, false, true, Cursor::Arrow, NoEvents},  // topic 9: expression panel
    {"Image39", {569, 9, 494, 467}, 523, 467, "lessons1/TForm5/Image39", false, false, true, Cursor::Arrow, NoEvents},  // topic 10: expression panel
    {"Image40", {570, 7, 494, 542}, 523, 543, "lessons1/TForm5/Image40", false, false, true, Cursor::Arrow, NoEvents},  // topic 11: expression panel
    {"Image41", {569, 12, 495, 493}, 521, 493, "lessons1/TForm5/Image41", false, false, true, Cursor::Arrow, NoEvents},  // topic 12: expression panel
    {"Image42", {571, 11, 523, 511}, 523, 511, "lessons1/TForm5/Image42", false, false, true, Cursor::Arrow, NoEvents},  // topic 13: expression panel
    {"Image43", {621, 107, 339, 349}, 365, 371, "lessons1/TForm5/Image43", false, false, true, Cursor::Arrow, NoEvents},  // topic 14: expression panel
    {"Image15", {67, 500, 78, 27}, 81, 31, "lessons1/TForm5/Image15", false, true, true, Cursor::Hand, OnMouseMove},  // topic 14: line
    {"Image14", {67, 447, 423, 52}, 423, 57, "lessons1/TForm5/Image14", false, true, true, Cursor::Hand, OnMouseMove},  // topic 13: line
    {"Image13", {69, 418, 252, 26}, 255, 29, "lessons1/TForm5/Image13", false, true, true, Cursor::Hand, OnMouseMove},  // topic 12: line
    {"Image12", {72, 387, 188, 29}, 191, 23, "lessons1/TForm5/Image12", false, true, true, Cursor::Hand, OnMouseMove},  // topic 11: line
    {"Image11", {69, 350, 198, 31}, 203, 25, "lessons1/TForm5/Image11", false, true, true, Cursor::Hand, OnMouseMove},  // topic 10: line
    {"Image10", {74, 315, 213, 25}, 217, 31, "lessons1/TForm5/Image10", false, true, true, Cursor::Hand, OnMouseMove},  // topic 9: line
    {"Image9", {74, 259, 368, 52}, 373, 51, "lessons1/TForm5/Image9", false, true, true, Cursor::Hand, OnMouseMove},  // topic 8: line
    {"Image8", {72, 224, 380, 34}, 383, 35, "lessons1/TForm5/Image8", false, true, true, Cursor::Hand, OnMouseMove},  // topic 7: line
    {"Image7", {74, 199, 315, 23}, 319, 25, "lessons1/TForm5/Image7", false, true, true, Cursor::Hand, OnMouseMove},  // topic 6: line
    {"Image6", {74, 166, 258, 26}, 245, 29, "lessons1/TForm5/Image6", false, true, true, Cursor::Hand, OnMouseMove},  // topic 5: line
    {"Image5", {76, 136, 104, 25}, 103, 27, "lessons1/TForm5/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // topic 4: line
    {"Image4", {74, 113, 351, 25}, 285, 23, "lessons1/TForm5/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // topic 3: line
    {"Image3", {75, 83, 352, 24}, 257, 27, "lessons1/TForm5/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // topic 2: line
    {"Image2", {75, 58, 126, 32}, 135, 25, "lessons1/TForm5/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // topic 1: line
    {"Image16", {75, 50, 109, 33}, 109, 35, "lessons1/TForm5/Image16", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 1: highlighted line
    {"Image17", {74, 83, 258, 28}, 263, 27, "lessons1/TForm5/Image17", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 2: highlighted line
    {"Image18", {71, 110, 293, 29}, 293, 31, "lessons1/TForm5/Image18", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 3: highlighted line
    {"Image19", {74, 142, 88, 27}, 91, 27, "lessons1/TForm5/Image19", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 4: highlighted line
    {"Image20", {72, 168, 259, 26}, 253, 25, "lessons1/TForm5/Image20", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 5: highlighted line
    {"Image21", {70, 196, 327, 30}, 329, 31, "lessons1/TForm5/Image21", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 6: highlighted line
    {"Image22", {74, 228, 392, 29}, 395, 31, "lessons1/TForm5/Image22", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 7: highlighted line
    {"Image23", {73, 262, 377, 47}, 383, 49, "lessons1/TForm5/Image23", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 8: highlighted line
    {"Image24", {70, 315, 224, 26}, 231, 29, "lessons1/TForm5/Image24", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 9: highlighted line
    {"Image25", {66, 349, 209, 28}, 209, 31, "lessons1/TForm5/Image25", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 10: highlighted line
    {"Image26", {66, 386, 199, 27}, 201, 29, "lessons1/TForm5/Image26", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 11: highlighted line
    {"Image27", {66, 421, 263, 28}, 263, 27, "lessons1/TForm5/Image27", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 12: highlighted line
    {"Image28", {63, 454, 437, 53}, 437, 53, "lessons1/TForm5/Image28", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 13: highlighted line
    {"Image29", {65, 507, 77, 29}, 79, 33, "lessons1/TForm5/Image29", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // topic 14: highlighted line
};

inline constexpr ScreenTable kForm5{"TForm5", "Form5", "Ish xatlarini yuritishda qabul qilingan asosiy iboralar", 102, 50, WindowKind::Tool, 1111, 617, 0, 0,
                                  false, false, kForm5Elements, {}};

}  // namespace kestu::lessons1
