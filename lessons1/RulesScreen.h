// Section 1 of lessons1, the general rules of a business letter (TForm2 in
// Uzbek, TForm3 in Russian): five rules shown one at a time on the left; the
// sample letter on the right grows part by part as the rules advance. Each
// screen keeps its own page.
#pragma once

#include <cstdint>

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

class RulesScreen : public Screen {
public:
    RulesScreen(Program& program, const ScreenTable& table, std::uint8_t& page, const char* pageName);
    void FormClose();
    std::vector<Var> vars() const override { return {{PageName, Page, false}}; }
    // Left and Right click the Back and Next arrows.
    std::vector<Pager> pagers() override { return {{{&Image12, &Image11}, {&Image10, &Image9}, {}}}; }
    // The Back arrow shows only once the hand crosses the backdrop beneath it.
    std::vector<std::vector<Element*>> reaches() const override { return {{&Image12, &Image11}}; }

    // The screen's unit variable: the rule on display, 0 to 4 (rule Page + 1); kept between openings.
    std::uint8_t& Page;
    const char* const PageName;

    Element &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9, &Image10, &Image11,
        &Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image18;

    void Image1MouseMove();
    void Image2MouseMove();
    void Image9MouseMove();
    void Image11MouseMove();
    void Image10Click();
    void Image12Click();
};

}  // namespace kestu::lessons1
