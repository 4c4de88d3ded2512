// TForm3, the letter of request in Russian: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ElementRow kForm3Elements[] = {
    {"Image1", {0, 0, 1260, 673}, 1920, 1247, "lessons2/TForm3/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // backdrop: section title, opening of the sentence over the list, empty box and pinned sheet
    {"Image6", {96, 354, 248, 33}, 251, 33, "lessons2/TForm3/Image6", false, true, true, Cursor::Hand, OnMouseMove},  // item 5
    {"Image5", {95, 302, 295, 35}, 296, 36, "lessons2/TForm3/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // item 4
    {"Image4", {96, 252, 275, 35}, 277, 36, "lessons2/TForm3/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // item 3
    {"Image3", {97, 202, 106, 30}, 113, 32, "lessons2/TForm3/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // item 2
    {"Image2", {97, 150, 139, 31}, 145, 34, "lessons2/TForm3/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // item 1
    {"Image8", {98, 203, 101, 27}, 107, 28, "lessons2/TForm3/Image8", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // item 2, highlighted twin
    {"Image9", {98, 255, 270, 28}, 275, 35, "lessons2/TForm3/Image9", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // item 3, highlighted twin
    {"Image10", {98, 305, 287, 29}, 290, 32, "lessons2/TForm3/Image10", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // item 4, highlighted twin
    {"Image11", {97, 357, 242, 31}, 246, 32, "lessons2/TForm3/Image11", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // item 5, highlighted twin
    {"Image7", {98, 152, 135, 27}, 146, 31, "lessons2/TForm3/Image7", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // item 1, highlighted twin
    {"Image12", {50, 457, 577, 161}, 577, 162, "lessons2/TForm3/Image12", false, false, true, Cursor::Arrow, NoEvents},  // advice panel, item 1
    {"Image13", {674, 84, 465, 477}, 466, 482, "lessons2/TForm3/Image13", false, false, true, Cursor::Arrow, NoEvents},  // phrase sheet, item 1
    {"Image21", {680, 102, 458, 340}, 459, 338, "lessons2/TForm3/Image21", false, false, true, Cursor::Arrow, NoEvents},  // phrase sheet, item 5
    {"Image20", {93, 472, 482, 127}, 485, 127, "lessons2/TForm3/Image20", false, false, true, Cursor::Arrow, NoEvents},  // advice panel, item 5
    {"Image19", {677, 94, 461, 333}, 464, 334, "lessons2/TForm3/Image19", false, false, true, Cursor::Arrow, NoEvents},  // phrase sheet, item 4
    {"Image18", {82, 474, 506, 129}, 516, 131, "lessons2/TForm3/Image18", false, false, true, Cursor::Arrow, NoEvents},  // advice panel, item 4
    {"Image17", {676, 67, 468, 553}, 468, 556, "lessons2/TForm3/Image17", false, false, true, Cursor::Arrow, NoEvents},  // phrase sheet, item 3
    {"Image16", {71, 477, 516, 108}, 524, 108, "lessons2/TForm3/Image16", false, false, true, Cursor::Arrow, NoEvents},  // advice panel, item 3
    {"Image15", {668, 80, 470, 488}, 470, 529, "lessons2/TForm3/Image15", false, false, true, Cursor::Arrow, NoEvents},  // phrase sheet, item 2
    {"Image14", {44, 428, 584, 161}, 596, 223, "lessons2/TForm3/Image14", false, false, true, Cursor::Arrow, NoEvents},  // advice panel, item 2
};

inline constexpr ScreenTable kForm3{"TForm3", "Form3", "Письмо просьба", 38, 10, WindowKind::Ordinary, 1260, 673, 1276, 712,
                                  true, false, kForm3Elements, {}};

}  // namespace kestu::lessons2
