// TForm13, holiday greetings in Uzbek: window and element table, bottom to top.
// The examples page is the picture it shares with TForm12.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ElementRow kForm13Elements[] = {
    {"Image1", {0, 0, 1157, 628}, 1920, 1247, "lessons2/TForm13/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // backdrop
    {"Image2", {583, 0, 554, 510}, 563, 513, "lessons2/TForm13/Image2", false, true, true, Cursor::Arrow, OnMouseMove},  // explanation page
    {"Image3", {794, 525, 97, 25}, 104, 30, "lessons2/TForm13/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // examples button
    {"Image4", {790, 525, 104, 29}, 109, 31, "lessons2/TForm13/Image4", false, false, true, Cursor::Hand, OnClick},  // examples button, highlighted
    {"Image7", {584, 9, 521, 523}, 545, 524, "lessons2/section12/examples", false, false, true, Cursor::Arrow, OnMouseMove},  // examples page
    {"Image5", {816, 545, 69, 22}, 72, 28, "lessons2/TForm13/Image5", false, false, true, Cursor::Hand, OnMouseMove},  // back button
    {"Image6", {813, 544, 71, 25}, 82, 28, "lessons2/TForm13/Image6", false, false, true, Cursor::Hand, OnClick},  // back button, highlighted
};

inline constexpr ScreenTable kForm13{"TForm13", "Form13", "Bayramlar bilan tabriklash", 84, 33, WindowKind::Ordinary, 1157, 628, 1173, 667,
                                  true, true, kForm13Elements, {}};

}  // namespace kestu::lessons2
