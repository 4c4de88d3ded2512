// TForm13: window and element table, bottom to top.
// Twins are numbered against their lines: Image11 is line 1's, Image7 line 5's.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons1 {

inline constexpr ElementRow kForm13Elements[] = {
    {"Image1", {0, 0, 1235, 670}, 1400, 909, "lessons1/TForm13/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // yellow page: definition oval, turquoise box of lines, pale cyan sheet
    {"Image12", {695, 42, 48, 20}, 49, 23, "lessons1/section6/Image12", false, false, true, Cursor::Hand, OnMouseMove},  // Clear
    {"Image13", {694, 42, 48, 24}, 51, 26, "lessons1/section6/Image13", false, false, true, Cursor::Hand, OnClick},  // Clear, highlighted twin
    {"Image14", {704, 195, 416, 276}, 421, 278, "lessons1/TForm13/Image14", false, false, true, Cursor::Arrow, NoEvents},  // item 1: thanks
    {"Image20", {843, 598, 20, 18}, 23, 20, "lessons1/section6/Image20", false, false, true, Cursor::Hand, OnClick},  // item 4 pager: 1
    {"Image21", {941, 598, 21, 19}, 25, 22, "lessons1/section6/Image21", false, false, true, Cursor::Hand, OnClick},  // item 4 pager: 2
    {"Image22", {842, 598, 22, 23}, 28, 23, "lessons1/section6/Image22", false, false, true, Cursor::Hand, NoEvents},  // item 4 pager: current 1
    {"Image23", {940, 598, 23, 24}, 25, 25, "lessons1/section6/Image23", false, false, true, Cursor::Hand, NoEvents},  // item 4 pager: current 2
    {"Image2", {157, 349, 478, 60}, 480, 61, "lessons1/TForm13/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // line 1, thanks for being told
    {"Image3", {159, 418, 296, 45}, 298, 45, "lessons1/TForm13/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // line 2, regret
    {"Image4", {158, 468, 141, 42}, 145, 43, "lessons1/TForm13/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // line 3, apology
    {"Image5", {159, 517, 386, 46}, 393, 46, "lessons1/TForm13/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // line 4, what the firm does about it
    {"Image6", {157, 564, 439, 66}, 440, 70, "lessons1/TForm13/Image6", false, true, true, Cursor::Hand, OnMouseMove},  // line 5, the value of the relationship
    {"Image11", {158, 346, 477, 71}, 480, 72, "lessons1/TForm13/Image11", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 1, highlighted twin
    {"Image10", {159, 418, 296, 47}, 301, 48, "lessons1/TForm13/Image10", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 2, highlighted twin
    {"Image9", {158, 467, 142, 47}, 144, 47, "lessons1/TForm13/Image9", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 3, highlighted twin
    {"Image8", {159, 516, 389, 46}, 390, 47, "lessons1/TForm13/Image8", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 4, highlighted twin
    {"Image7", {157, 565, 437, 68}, 439, 70, "lessons1/TForm13/Image7", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // line 5, highlighted twin
    {"Image15", {700, 250, 423, 180}, 424, 182, "lessons1/TForm13/Image15", false, false, true, Cursor::Arrow, NoEvents},  // item 2: regret
    {"Image16", {703, 256, 415, 171}, 416, 173, "lessons1/TForm13/Image16", false, false, true, Cursor::Arrow, NoEvents},  // item 3: apology
    {"Image17", {701, 104, 416, 461}, 417, 462, "lessons1/TForm13/Image17", false, false, true, Cursor::Arrow, NoEvents},  // item 4, page 1: remedy, compensation, never again
    {"Image18", {699, 105, 412, 308}, 415, 319, "lessons1/TForm13/Image18", false, false, true, Cursor::Arrow, NoEvents},  // item 4, page 2: urgent sorting out, returns
    {"Image19", {702, 261, 408, 145}, 408, 148, "lessons1/TForm13/Image19", false, false, true, Cursor::Arrow, NoEvents},  // item 5: the value of the customer
};

inline constexpr ScreenTable kForm13{"TForm13", "Form13", "Uzrnoma tuzish", 62, 8, WindowKind::Tool, 1235, 670, 0, 0,
                                  false, false, kForm13Elements, {}};

}  // namespace kestu::lessons1
