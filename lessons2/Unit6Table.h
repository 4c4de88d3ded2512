// TForm6: window and element table, bottom to top.
#pragma once

#include "runtime/core/Tables.h"

namespace kestu::lessons2 {

inline constexpr ElementRow kForm6Elements[] = {
    {"Image1", {0, 0, 1227, 666}, 1920, 1247, "lessons2/TForm6/Image1", true, true, true, Cursor::Arrow, OnMouseMove},  // backdrop: the four parts of a report, the heading, the empty panel
    {"Image2", {39, 399, 121, 38}, 124, 41, "lessons2/section9/Image2", false, true, true, Cursor::Hand, OnMouseMove},  // button 1 Subject
    {"Image3", {39, 452, 175, 34}, 178, 34, "lessons2/section9/Image3", false, true, true, Cursor::Hand, OnMouseMove},  // button 2 Introduction
    {"Image4", {40, 504, 169, 36}, 174, 37, "lessons2/section9/Image4", false, true, true, Cursor::Hand, OnMouseMove},  // button 3 Background
    {"Image5", {39, 555, 129, 36}, 134, 36, "lessons2/section9/Image5", false, true, true, Cursor::Hand, OnMouseMove},  // button 4 Findings
    {"Image6", {40, 606, 243, 33}, 245, 34, "lessons2/section9/Image6", false, true, true, Cursor::Hand, OnMouseMove},  // button 5 Recommendations
    {"Image7", {38, 401, 124, 38}, 126, 39, "lessons2/section9/Image7", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button 1, highlighted twin
    {"Image8", {38, 452, 178, 38}, 182, 38, "lessons2/section9/Image8", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button 2, highlighted twin
    {"Image9", {39, 503, 175, 40}, 177, 41, "lessons2/section9/Image9", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button 3, highlighted twin
    {"Image10", {38, 555, 133, 39}, 138, 39, "lessons2/section9/Image10", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button 4, highlighted twin
    {"Image11", {38, 605, 252, 40}, 255, 41, "lessons2/section9/Image11", false, false, true, Cursor::Hand, OnMouseMove | OnClick},  // button 5, highlighted twin
    {"Image12", {646, 15, 515, 402}, 526, 435, "lessons2/section9/Image12", false, false, true, Cursor::Arrow, NoEvents},  // report part 1: subject line and first sentence
    {"Image13", {646, 15, 515, 416}, 532, 417, "lessons2/section9/Image13", false, false, true, Cursor::Arrow, NoEvents},  // report part 2: introduction
    {"Image14", {646, 19, 515, 396}, 530, 397, "lessons2/section9/Image14", false, false, true, Cursor::Arrow, NoEvents},  // report part 3: background
    {"Image15", {646, 19, 513, 578}, 514, 581, "lessons2/section9/Image15", false, false, true, Cursor::Arrow, NoEvents},  // report part 4: findings
    {"Image16", {648, 17, 519, 607}, 524, 611, "lessons2/section9/Image16", false, false, true, Cursor::Arrow, NoEvents},  // report part 5: recommendations
};

inline constexpr ScreenTable kForm6{"TForm6", "Form6", "Отчет о встрече", 63, 15, WindowKind::Ordinary, 1227, 666, 1243, 705,
                                  true, false, kForm6Elements, {}};

}  // namespace kestu::lessons2
