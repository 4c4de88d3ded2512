// The Qt window layer on the offscreen platform: window kinds, sizes, and an
// ordinary window that follows its client area and scrolls when shrunk.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cctype>
#include <sstream>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <limits>
#include <stdexcept>

#include "runtime/qt/QtPlatform.h"
#include "tests/runtime/PointerCases.h"
#include "tests/support/PointerScreen.h"
#include "tests/support/TestPictures.h"

using namespace kestu;
using namespace kestu::testing;

namespace {

constexpr ElementRow kOrdinaryElements[] = {
    {"Image1", {0, 0, 300, 200}, 500, 400, "back", true, true, true, Cursor::Arrow, NoEvents},
    {"Image2", {200, 150, 80, 40}, 80, 40, "box", false, true, true, Cursor::Hand, NoEvents},
};
constexpr ScreenTable kMain{"TForm1", "Form1", "Main", 10, 10, WindowKind::Borderless, 120, 90, 0, 0,
                           false, false, {}, {}};
constexpr ScreenTable kTool{"TForm2", "Form2", "Tool", 20, 20, WindowKind::Tool, 150, 100, 0, 0,
                           false, false, {}, {}};
constexpr ScreenTable kOrdinary{"TForm3", "Form3", "Ordinary", 30, 30, WindowKind::Ordinary, 300, 200, 316, 239,
                               false, false, kOrdinaryElements, {}};

// Lets the deferred work (refits, layouts, paints) run, as when the program waits for input.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

class Plain : public Screen {
public:
    Plain(Program& p, const ScreenTable& table) : Screen(p, table) {}
};

struct Windows : ::testing::Test {
    static void SetUpTestSuite() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "qt_tests";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt tears down its input devices in an order of its own at exit.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
    Windows() {
        pics.add("back", 500, 400, 0x336699);
        pics.add("box", 80, 40, 0xCC9933);
        sorted = pics.sorted();
        program = std::make_unique<Program>(platform, "qt_tests", sorted);
        main = &program->add<Plain>(kMain);
        tool = &program->add<Plain>(kTool);
        ordinary = &program->add<Plain>(kOrdinary);
    }
    ~Windows() override {
        platform.destroyWindows();
    }
    PictureSet pics;
    std::vector<EmbeddedPicture> sorted;
    QtPlatform platform;
    std::unique_ptr<Program> program;
    Screen *main, *tool, *ordinary;
};

}  // namespace

TEST_F(Windows, KindsAndClientSizesFollowTheTables) {
    ScreenWindow* m = platform.window(*main);
    EXPECT_TRUE(m->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(m->size(), QSize(120, 90));
    ScreenWindow* t = platform.window(*tool);
    EXPECT_EQ((t->windowFlags() & Qt::WindowType_Mask), Qt::Tool);
    EXPECT_TRUE(t->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(t->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(t->minimumSize(), t->maximumSize());
    EXPECT_EQ(t->windowTitle(), "Tool");
    EXPECT_EQ(platform.window(*ordinary)->size(), QSize(300, 200));
}

TEST_F(Windows, AnOrdinaryWindowFollowsItsClientAreaAndScrollsWhenShrunk) {
    program->start();
    ScreenWindow* w = platform.window(*ordinary);
    platform.showScreen(*ordinary);
    settle();

    // Larger: the backdrop grows with the client area, the other element stays put.
    w->setClientSize(400, 300);
    settle();
    EXPECT_EQ(ordinary->element("Image1").rect(), (Rect{0, 0, 400, 300}));
    EXPECT_EQ(ordinary->element("Image2").rect(), (Rect{200, 150, 80, 40}));
    auto* scroll = w->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());

    // Smaller than the visible elements: scroll bars, and the elements scroll.
    w->setClientSize(150, 100);
    settle();
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_GE(ordinary->clientWidth(), 280);
    EXPECT_GE(ordinary->clientHeight(), 190);

    // Hiding the element that reaches furthest takes the scroll bars away.
    ordinary->element("Image2").Hide();
    settle();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
}

// The shared pointer cases, as real QMouseEvents sent to the canvas in the
// order Qt delivers them; the same cases run through a real window under Xvfb.
namespace {

Qt::MouseButton qtButton(const std::string& name) {
    if (name == "right") return Qt::RightButton;
    if (name == "middle") return Qt::MiddleButton;
    if (name == "side") return Qt::BackButton;
    return Qt::LeftButton;
}

class PointerInput : public ::testing::TestWithParam<PointerCase> {
protected:
    static void SetUpTestSuite() { Windows::SetUpTestSuite(); }
};

}  // namespace

TEST_P(PointerInput, HandlersRunAsInTheTable) {
    PictureSet pics;
    addPointerPictures(pics);
    const auto sorted = pics.sorted();
    QtPlatform platform;
    std::vector<std::string> ran;
    {
        Program program(platform, "qt_tests", sorted);
        auto& screen = program.add<PointerScreen>([&](const std::string& h) { ran.push_back(h); });
        program.start();
        settle();
        Canvas* canvas = platform.window(screen)->canvas();
        QPointF at;
        Qt::MouseButtons held;
        auto send = [&](QEvent::Type type, Qt::MouseButton button) {
            if (type == QEvent::MouseButtonRelease) held &= ~button;
            else if (type != QEvent::MouseMove) held |= button;
            QMouseEvent e(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(canvas, &e);
        };
        for (const std::string& step : GetParam().steps) {
            std::istringstream in(step);
            std::string op, arg;
            in >> op;
            if (op == "move") {
                int x, y;
                in >> x >> y;
                at = QPointF(x, y);
                send(QEvent::MouseMove, Qt::NoButton);
                continue;
            }
            in >> arg;
            const Qt::MouseButton b = qtButton(arg);
            if (op == "press") send(QEvent::MouseButtonPress, b);
            if (op == "release") send(QEvent::MouseButtonRelease, b);
            if (op == "click" || op == "dblclick") {
                send(QEvent::MouseButtonPress, b);
                send(QEvent::MouseButtonRelease, b);
            }
            if (op == "dblclick") {
                send(QEvent::MouseButtonDblClick, b);
                send(QEvent::MouseButtonRelease, b);
            }
        }
        platform.destroyWindows();
    }
    EXPECT_EQ(ran, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointerInput, ::testing::ValuesIn(readPointerCases(KESTU_POINTER_CASES)),
                         [](const ::testing::TestParamInfo<PointerCase>& info) {
                             std::string n;
                             for (char c : info.param.name) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

TEST(Lifetimes, WindowsAndScreensForgetEachOtherWhicheverGoesFirst) {
    Windows::SetUpTestSuite();
    PictureSet pics;
    addPointerPictures(pics);
    const auto sorted = pics.sorted();
    {
        QtPlatform platform;
        Program program(platform, "qt_tests", sorted);
        auto& screen = program.add<PointerScreen>([](const std::string&) {});
        program.start();
        settle();
        EXPECT_NE(screen.host(), nullptr);
        platform.destroyWindows();
        EXPECT_EQ(screen.host(), nullptr);
        screen.element("Twin").Show();  // nothing left to repaint, and nothing to crash
    }
    {
        QtPlatform platform;
        auto program = std::make_unique<Program>(platform, "qt_tests", sorted);
        program->add<PointerScreen>([](const std::string&) {});
        program->start();
        settle();
        program.reset();
        settle();
        platform.destroyWindows();
    }
}

// Faults of hostile input: a window stretched far beyond any screen, and an
// error thrown through a modal run.
TEST_F(Windows, AStretchedOrdinaryWindowKeepsItsCanvasWithinTheBound) {
    program->start();
    platform.showScreen(*ordinary);
    settle();
    const QSize bound = canvasBound(*ordinary);
    EXPECT_GE(bound.width(), 500);  // the backdrop's natural size at least
    EXPECT_GE(bound.height(), 400);
    platform.window(*ordinary)->setClientSize(100000, 100000);
    settle();
    EXPECT_LE(ordinary->clientWidth(), bound.width());
    EXPECT_LE(ordinary->clientHeight(), bound.height());
    ScreenBuffer drawn(*ordinary);
    drawn.render(Rect{0, 0, 100000, 100000});
    EXPECT_LE(drawn.pixels().size(), std::size_t(bound.width()) * std::size_t(bound.height()));
    // Back to a normal size, the backdrop follows again.
    platform.window(*ordinary)->setClientSize(320, 240);
    settle();
    EXPECT_EQ(ordinary->element("Image1").rect(), (Rect{0, 0, 320, 240}));
}

TEST_F(Windows, AnErrorThrownThroughAModalRunEndsItAndTheProgramGoesOn) {
    program->start();
    settle();
    std::vector<std::string> boxes;
    platform.onErrorBox = [&](const std::string&, const std::string& text) { boxes.push_back(text); };
    QTimer::singleShot(0, [] { throw std::runtime_error("thrown inside the run"); });
    program->dispatch([&] { program->ShowModal(*tool); });
    EXPECT_EQ(boxes, std::vector<std::string>{"thrown inside the run."});
    EXPECT_EQ(program->modalScreen(), nullptr);
    EXPECT_FALSE(tool->shown());
    EXPECT_FALSE(platform.modalLoopExiting());

    // A second run opens, and a close ends it as usual.
    QTimer::singleShot(0, [&] { program->Close(*tool); });
    program->ShowModal(*tool);
    EXPECT_FALSE(tool->shown());
    EXPECT_EQ(program->modalScreen(), nullptr);
}

TEST_F(Windows, AFailedPaintShowsTheFaceColourAndIsReportedOnce) {
    program->start();
    platform.showScreen(*ordinary);
    settle();
    std::vector<std::string> boxes;
    platform.onErrorBox = [&](const std::string&, const std::string& text) { boxes.push_back(text); };
    Canvas* canvas = platform.window(*ordinary)->canvas();
    // A client area no window can have: the drawing throws before painting anything.
    ordinary->resize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    canvas->repaint();
    canvas->repaint();
    settle();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("The window cannot be drawn: ", 0), 0u) << boxes[0];
    EXPECT_EQ(canvas->grab().toImage().pixel(10, 10) & 0xFFFFFF, kFaceColour & 0xFFFFFF);

    // Drawable again: painted as usual, and a later failure is reported again.
    ordinary->resize(300, 200);
    canvas->repaint();
    settle();
    const Picture& back = ordinary->element("Image1").picture();
    EXPECT_EQ(canvas->grab().toImage().pixel(10, 10) & 0xFFFFFF, back.pixels()[10 * back.width() + 10] & 0xFFFFFF);
    ordinary->resize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    canvas->repaint();
    settle();
    EXPECT_EQ(boxes.size(), 2u);
    ordinary->resize(300, 200);
}

// Keys reach the screen through the window, Tab included; the ring is drawn
// over the focused element while keys are in use and goes at a pointer move.
TEST_F(Windows, KeysMoveTheFocusDrawTheRingAndEscapeCloses) {
    program->start();
    platform.showScreen(*ordinary);
    settle();
    ScreenWindow* window = platform.window(*ordinary);
    Canvas* canvas = window->canvas();
    const auto send = [&](Qt::Key key, ScreenWindow* to) {
        ASSERT_NE(to->windowHandle(), nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(to->windowHandle(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(to->windowHandle(), &release);
        settle();
    };
    const auto rgb = [&](int x, int y) { return canvas->grab().toImage().pixel(x, y) & 0xFFFFFF; };
    const QRgb inside = rgb(240, 170);
    ASSERT_NE(inside, 0xFFFFFFu);

    send(Qt::Key_Tab, window);
    ASSERT_EQ(ordinary->focused(), &ordinary->element("Image2"));
    // Round the picture, which it never covers (a descender at its edge stays in sight).
    EXPECT_EQ(canvas->focusRing(), QRect(196, 146, 88, 48));
    // Two bands of two pixels on each side, black or white, chosen against the pictures beside them.
    const auto band = [&](int x0, int y0, int dx, int dy) {
        const QRgb a = rgb(x0, y0), b = rgb(x0 + dx, y0 + dy);
        EXPECT_EQ(a, b) << x0 << "," << y0;
        EXPECT_TRUE(a == 0xFFFFFFu || a == 0x000000u) << x0 << "," << y0;
    };
    band(196, 170, 1, 0);
    band(198, 170, 1, 0);
    band(240, 192, 0, 1);
    band(240, 190, 0, 1);
    band(282, 170, 1, 0);
    EXPECT_EQ(rgb(240, 170), inside);  // the picture inside is untouched

    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), canvas->mapToGlobal(QPointF(10, 10)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    settle();
    EXPECT_TRUE(canvas->focusRing().isEmpty());
    EXPECT_NE(rgb(200, 150), 0xFFFFFFu);
    EXPECT_EQ(ordinary->focused(), &ordinary->element("Image2"));  // the next Tab goes on from there

    send(Qt::Key_Escape, window);
    EXPECT_FALSE(ordinary->shown());
    // The main screen never ends from a key.
    send(Qt::Key_Escape, platform.window(*main));
    EXPECT_FALSE(program->ending());
}
