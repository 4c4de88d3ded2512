// The one placement rule: a window's frame inside the screen's free area, and
// a window about a picture beside it rather than over it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "runtime/core/Placement.h"

using namespace kestu;

namespace kestu {
void PrintTo(const Rect& r, std::ostream* os) { *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}"; }
}  // namespace kestu

namespace {

constexpr Margins kNoFrame{};
constexpr Margins kFramed{4, 24, 4, 4};  // borders and a title bar

struct FitCase {
    const char* name;
    Rect wanted;
    Margins frame;
    Rect free;
    Rect client;
};

const FitCase kFits[] = {
    {"InsideStaysWhereItIs", {100, 100, 400, 300}, kFramed, {0, 0, 1366, 768}, {100, 100, 400, 300}},
    {"PastTheRightEdgeComesBackFrameAndAll", {1200, 100, 400, 300}, kFramed, {0, 0, 1366, 768}, {962, 100, 400, 300}},
    {"PastTheBottomComesUpFrameAndAll", {100, 600, 400, 300}, kFramed, {0, 0, 1366, 768}, {100, 464, 400, 300}},
    {"UnderATopPanelComesDown", {100, 10, 400, 300}, kFramed, {0, 28, 1366, 740}, {100, 52, 400, 300}},
    {"UnderALeftPanelComesRight", {0, 50, 400, 300}, kFramed, {64, 0, 1302, 768}, {68, 50, 400, 300}},
    {"AboveABottomPanelStaysAboveIt", {100, 500, 400, 300}, kNoFrame, {0, 0, 1024, 560}, {100, 260, 400, 300}},
    {"LargerThanTheFreeAreaIsCutToIt", {50, 20, 1228, 675}, kFramed, {0, 28, 1024, 572}, {4, 52, 1016, 544}},
    {"LargerBesidePanelsOnTwoSides", {0, 0, 1300, 700}, kNoFrame, {48, 28, 752, 572}, {48, 28, 752, 572}},
    {"TooSmallForTheFrameKeepsAPixelAtTheCorner", {0, 0, 400, 300}, kFramed, {10, 10, 6, 20}, {14, 34, 1, 1}},
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, PutsTheFrameInsideTheFreeArea) {
    const FitCase& c = GetParam();
    EXPECT_EQ(fitInside(c.wanted, c.frame, c.free), c.client);
}

INSTANTIATE_TEST_SUITE_P(Rows, Fit, ::testing::ValuesIn(kFits), [](const auto& info) { return std::string(info.param.name); });

struct BesideCase {
    const char* name;
    Rect avoid;
    int width, height;
    Margins frame;
    Rect free;
    Rect client;
    Side side;
};

const BesideCase kBesides[] = {
    // A 440x300 window on a 1600x1000 screen without panels.
    {"RightWhenThereIsRoom", {100, 100, 400, 200}, 440, 300, kNoFrame, {0, 0, 1600, 1000}, {508, 100, 440, 300}, Side::Right},
    {"LeftWhenTheRightIsFull", {1200, 100, 300, 200}, 440, 300, kNoFrame, {0, 0, 1600, 1000}, {752, 100, 440, 300}, Side::Left},
    {"BelowWhenNeitherSideHasRoom", {300, 100, 1000, 300}, 440, 300, kNoFrame, {0, 0, 1600, 1000}, {300, 408, 440, 300}, Side::Below},
    {"AboveWhenBelowIsFull", {300, 600, 1000, 390}, 440, 300, kNoFrame, {0, 0, 1600, 1000}, {300, 292, 440, 300}, Side::Above},
    {"ASideMovedInsideTheScreenWhereItStillLeavesThePictureFree", {100, 800, 400, 150}, 440, 300, kNoFrame,
     {0, 0, 1600, 1000}, {508, 700, 440, 300}, Side::Right},
    {"ThePictureFillingTheScreenGetsACorner", {0, 0, 1600, 1000}, 440, 300, kNoFrame, {0, 0, 1600, 1000}, {0, 0, 440, 300},
     Side::Overlapping},
    // With a frame and panels: the frame, too, keeps off the picture and inside the free area.
    {"TheFrameKeepsTheGapOnTheRight", {100, 100, 400, 200}, 440, 300, kFramed, {0, 28, 1366, 740}, {512, 124, 440, 300},
     Side::Right},
    {"TheFrameKeepsTheGapOnTheLeft", {900, 100, 400, 200}, 440, 300, kFramed, {0, 28, 1366, 740}, {448, 124, 440, 300},
     Side::Left},
    {"BelowThePanelNotUnderIt", {0, 30, 1366, 300}, 440, 300, kFramed, {0, 28, 1366, 740}, {4, 362, 440, 300}, Side::Below},
    {"AboveBesideALeftPanel", {0, 420, 1024, 180}, 440, 300, kFramed, {64, 0, 960, 600}, {68, 108, 440, 300}, Side::Above},
    // No side has room: the least of the picture covered, here its lower right corner.
    {"TheLeastCoveredWhenNoSideHasRoom", {0, 28, 1000, 500}, 440, 300, kNoFrame, {0, 28, 1024, 572}, {584, 300, 440, 300},
     Side::Overlapping},
    // A window larger than the free area is cut to it first.
    {"CutToTheFreeAreaFirst", {0, 0, 200, 600}, 900, 700, kNoFrame, {0, 0, 1024, 600}, {124, 0, 900, 600},
     Side::Overlapping},
};

void PrintTo(const BesideCase& c, std::ostream* os) { *os << c.name; }

class Beside : public ::testing::TestWithParam<BesideCase> {};

TEST_P(Beside, TakesTheFirstSideWithRoomElseCoversTheLeast) {
    const BesideCase& c = GetParam();
    const BesidePlace p = placeBeside(c.avoid, c.width, c.height, c.frame, c.free);
    EXPECT_EQ(p.client, c.client);
    EXPECT_EQ(p.side, c.side);
    // Whatever the side, the whole frame stays in the free area.
    const Rect outer{p.client.x - c.frame.left, p.client.y - c.frame.top, p.client.w + c.frame.left + c.frame.right,
                     p.client.h + c.frame.top + c.frame.bottom};
    EXPECT_TRUE(c.free.covers(outer));
    if (p.side != Side::Overlapping) {
        EXPECT_TRUE(outer.intersected(c.avoid).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Beside, ::testing::ValuesIn(kBesides),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
