// TForm2, the letter of request in Uzbek: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ElementRow kForm2Elements[] = {
    {"Image1", {0, 0, 1261, 673}, 1920, 1247, "lessons2/TForm2/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // backdrop: section title, heading over the list, empty box and pinned sheet
    {"Image2", {70, 150, 117, 36}, 125, 37, "lessons2/TForm2/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // item 1 (manager)
    {"Image3", {70, 202, 139, 35}, 144, 36, "lessons2/TForm2/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // item 2 (colleague)
    {"Image4", {70, 251, 328, 41}, 331, 45, "lessons2/TForm2/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // item 3 (person not well known)
    {"Image5", {68, 302, 302, 40}, 310, 42, "lessons2/TForm2/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // item 4 (employee of another company)
    {"Image6", {71, 356, 284, 35}, 293, 35, "lessons2/TForm2/Image6", false, true, true, Cursor::Hand, OnMouseMove},  // item 5 (subordinate)
    {"Image11", {74, 359, 279, 34}, 281, 35, "lessons2/TForm2/Image11", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // item 5, highlighted twin
    {"Image10", {73, 307, 294, 32}, 296, 34, "lessons2/TForm2/Image10", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // item 4, highlighted twin
    {"Image9", {74, 257, 321, 31}, 322, 34, "lessons2/TForm2/Image9", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // item 3, highlighted twin
    {"Image8", {74, 205, 133, 30}, 134, 30, "lessons2/TForm2/Image8", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // item 2, highlighted twin
    {"Image7", {74, 154, 112, 30}, 115, 33, "lessons2/TForm2/Image7", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // item 1, highlighted twin
    {"Image12", {50, 460, 576, 153}, 579, 156, "lessons2/TForm2/Image12", false, false, true, Cursor::Arrow, NoEvents},  // advice panel, item 1
    {"Image13", {676, 85, 467, 486}, 469, 487, "lessons2/TForm2/Image13", false, false, true, Cursor::Arrow, NoEvents},  // phrase sheet, item 1
    {"Image14", {61, 474, 545, 111}, 570, 113, "lessons2/TForm2/Image14", false, false, true, Cursor::Arrow, NoEvents},  // advice panel, item 2
    {"Image15", {681, 92, 458, 459}, 459, 469, "lessons2/TForm2/Image15", false, false, true, Cursor::Arrow, NoEvents},  // phrase sheet, item 2
    {"Image16", {92, 482, 476, 97}, 494, 105, "lessons2/TForm2/Image16", false, false, true, Cursor::Arrow, NoEvents},  // advice panel, item 3
    {"Image17", {680, 69, 462, 523}, 463, 528, "lessons2/TForm2/Image17", false, false, true, Cursor::Arrow, NoEvents},  // phrase sheet, item 3
    {"Image18", {63, 459, 508, 154}, 527, 162, "lessons2/TForm2/Image18", false, false, true, Cursor::Arrow, NoEvents},  // advice panel, item 4
    {"Image19", {677, 83, 456, 348}, 457, 348, "lessons2/TForm2/Image19", false, false, true, Cursor::Arrow, NoEvents},  // phrase sheet, item 4
    {"Image20", {83, 476, 499, 108}, 504, 114, "lessons2/TForm2/Image20", false, false, true, Cursor::Arrow, NoEvents},  // advice panel, item 5
    {"Image21", {677, 90, 457, 356}, 459, 359, "lessons2/TForm2/Image21", false, false, true, Cursor::Arrow, NoEvents},  // phrase sheet, item 5
};

inline constexpr ScreenTable kForm2{"TForm2", "Form2", "Iltimos xati", 44, 20, WindowKind::Ordinary, 1261, 673, 1277, 712,
                                  true, false, kForm2Elements, {}};

}  // namespace kestu::lessons2
