// One drawing rule at every pixel density, run once per QT_SCALE_FACTOR: from
// a device pixel ratio of 1.5 on, the windows draw the 2x pictures (the 1x
// one scaled up where a picture has none), below it the 1x pictures; a
// covering picture that cannot be decoded hides nothing at any density; and
// a part of the window drawn alone (as the probe reads a pixel) is the same
// as that part of the whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "runtime/qt/QtPlatform.h"
#include "tests/support/TestPictures.h"

using namespace kestu;
using namespace kestu::testing;

namespace {

constexpr std::uint32_t kBack = 0x204080, kBack2x = 0x40A0E0, kPanel = 0xE0C020, kPanel2x = 0xA02080,
                        kPlain = 0x20C060;

// Broken covers all of Panel and part of Back; Plain has no 2x drawing.
constexpr ElementRow kElements[] = {
    {"Back", {0, 0, 100, 80}, 100, 80, "back", true, true, true, Cursor::Arrow, NoEvents},
    {"Panel", {20, 20, 40, 30}, 40, 30, "panel", false, true, true, Cursor::Arrow, NoEvents},
    {"Broken", {10, 10, 60, 40}, 60, 40, "broken", false, true, true, Cursor::Arrow, NoEvents},
    {"Plain", {75, 50, 20, 20}, 20, 20, "plain", false, true, true, Cursor::Arrow, NoEvents},
};
constexpr ScreenTable kTable{"TForm1", "Form1", "Density", 10, 10, WindowKind::Borderless, 100, 80, 0, 0,
                             false, false, kElements, {}};

class Plain : public Screen {
public:
    Plain(Program& p, const ScreenTable& table) : Screen(p, table) {}
};

bool near(QRgb got, std::uint32_t want) {
    const auto d = [](int a, int b) { return std::abs(a - b) <= 6; };
    return d(qRed(got), int(want >> 16 & 0xFF)) && d(qGreen(got), int(want >> 8 & 0xFF)) &&
           d(qBlue(got), int(want & 0xFF));
}

}  // namespace

TEST(Density, EveryDensityDrawsByTheOneRule) {
    static int argc = 1;
    static char name[] = "density_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);  // never destroyed, as in the other Qt tests
    (void)app;

    PictureSet pics;
    pics.add("back", 100, 80, kBack, kBack2x);
    pics.add("panel", 40, 30, kPanel, kPanel2x);
    pics.addBroken("broken", 60, 40);
    pics.add("plain", 20, 20, kPlain);
    auto sorted = pics.sorted();
    QtPlatform platform;
    Program program(platform, "density_tests", sorted);
    Screen& screen = program.add<Plain>(kTable);
    program.start();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();

    ScreenWindow* window = platform.window(screen);
    const qreal ratio = window->devicePixelRatioF();
    const bool dense = ratio >= 1.5;
    SCOPED_TRACE("device pixel ratio " + std::to_string(ratio));
    const QImage whole = window->grabClient();
    ASSERT_EQ(whole.width(), qRound(100 * ratio));

    struct Case {
        const char* where;
        int x, y;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"the backdrop", 5, 5, dense ? kBack2x : kBack},
        {"under the broken picture, the backdrop", 15, 15, dense ? kBack2x : kBack},
        {"under the broken picture, the panel", 40, 35, dense ? kPanel2x : kPanel},
        {"a picture without a 2x drawing", 85, 60, kPlain},
    };
    for (const Case& c : cases) {
        const QPoint device(int((c.x + 0.5) * ratio), int((c.y + 0.5) * ratio));
        const QRgb got = whole.pixel(device);
        EXPECT_TRUE(near(got, c.expected)) << c.where << ": " << std::hex << (got & 0xFFFFFF);
        // Alone, as the probe's pixel draws it.
        const QImage part = window->canvas()->grab(QRect(c.x, c.y, 1, 1)).toImage();
        ASSERT_FALSE(part.isNull()) << c.where;
        EXPECT_EQ(part.pixel(int(0.5 * ratio), int(0.5 * ratio)), got) << c.where;
    }
    platform.destroyWindows();
}
