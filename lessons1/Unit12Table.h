// TForm12: window and element table, bottom to top.
// Twins are numbered against their lines: Image11 is line 1's, Image7 line 5's.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ElementRow kForm12Elements[] = {
    {"Image1", {0, 0, 1200, 674}, 1400, 909, "lessons1/TForm12/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // yellow page: definition oval, turquoise box of lines, pale cyan sheet
    {"Image12", {695, 42, 48, 20}, 49, 23, "lessons1/section6/Image12", false, false, true, Cursor::Hand, OnMouseMove},  // Clear
    {"Image2", {162, 346, 446, 66}, 455, 71, "lessons1/TForm12/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // line 1, thanks for being told
    {"Image3", {163, 417, 250, 44}, 256, 50, "lessons1/TForm12/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // line 2, regret
    {"Image4", {161, 466, 143, 43}, 144, 44, "lessons1/TForm12/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // line 3, apology
    {"Image5", {161, 515, 332, 45}, 332, 46, "lessons1/TForm12/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // line 4, what the firm does about it
    {"Image6", {161, 563, 392, 68}, 393, 73, "lessons1/TForm12/Image6", false, true, true, Cursor::Hand, OnMouseMove},  // line 5, the value of the relationship
    {"Image11", {161, 345, 445, 66}, 447, 71, "lessons1/TForm12/Image11", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 1, highlighted twin
    {"Image10", {162, 418, 255, 46}, 257, 49, "lessons1/TForm12/Image10", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 2, highlighted twin
    {"Image9", {161, 465, 145, 44}, 147, 51, "lessons1/TForm12/Image9", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 3, highlighted twin
    {"Image8", {161, 515, 337, 46}, 341, 49, "lessons1/TForm12/Image8", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 4, highlighted twin
    {"Image13", {694, 42, 48, 24}, 51, 26, "lessons1/section6/Image13", false, false, true, Cursor::Hand, OnClick},  // Clear, highlighted twin
    {"Image14", {705, 202, 416, 252}, 421, 252, "lessons1/TForm12/Image14", false, false, true, Cursor::Arrow, NoEvents},  // item 1: thanks
    {"Image15", {700, 249, 418, 153}, 419, 154, "lessons1/TForm12/Image15", false, false, true, Cursor::Arrow, NoEvents},  // item 2: regret
    {"Image16", {703, 257, 415, 150}, 415, 151, "lessons1/TForm12/Image16", false, false, true, Cursor::Arrow, NoEvents},  // item 3: apology
    {"Image17", {698, 111, 428, 440}, 429, 444, "lessons1/TForm12/Image17", false, false, true, Cursor::Arrow, NoEvents},  // item 4, page 1: remedy, compensation, never again
    {"Image18", {696, 112, 434, 298}, 437, 301, "lessons1/TForm12/Image18", false, false, true, Cursor::Arrow, NoEvents},  // item 4, page 2: urgent sorting out, returns
    {"Image19", {694, 258, 434, 132}, 434, 132, "lessons1/TForm12/Image19", false, false, true, Cursor::Arrow, NoEvents},  // item 5: the value of the customer
    {"Image20", {843, 598, 20, 18}, 23, 20, "lessons1/section6/Image20", false, false, true, Cursor::Hand, OnClick},  // item 4 pager: 1
    {"Image21", {941, 598, 21, 19}, 25, 22, "lessons1/section6/Image21", false, false, true, Cursor::Hand, OnClick},  // item 4 pager: 2
    {"Image22", {842, 598, 22, 23}, 28, 23, "lessons1/section6/Image22", false, false, true, Cursor::Hand, NoEvents},  // item 4 pager: current 1
    {"Image23", {940, 598, 23, 24}, 25, 25, "lessons1/section6/Image23", false, false, true, Cursor::Hand, NoEvents},  // item 4 pager: current 2
    {"Image7", {161, 564, 403, 68}, 409, 75, "lessons1/TForm12/Image7", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 5, highlighted twin
};

inline constexpr ScreenTable kForm12{"TForm12", "Form12", "Оформление письма - принесения извинений", 50, 5, WindowKind::Tool, 1200, 674, 0, 0,
                                  false, false, kForm12Elements, {}};

}  // namespace kestu::lessons1
