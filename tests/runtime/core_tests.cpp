// The screen runtime without a window system: routing, drawing, change rules,
// modal runs and the error box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <sstream>

#include "runtime/core/HitTest.h"
#include "runtime/core/Program.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TestPictures.h"

using namespace kestu;
using namespace kestu::testing;

namespace {

constexpr std::uint32_t A = 0x204080, B = 0xE0C020, C = 0x20C060, D = 0xC02020;

// Back fills the client area; Upper overlaps the right half of Lower and its
// picture covers only part of its rectangle; Big's picture reaches past its rectangle.
constexpr ElementRow kElements[] = {
    {"Back", {0, 0, 200, 100}, 210, 110, "a", true, true, true, Cursor::Arrow, OnMouseMove},
    {"Lower", {10, 10, 40, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnMouseMove | OnClick},
    {"Upper", {30, 10, 40, 20}, 20, 10, "c", false, true, true, Cursor::Arrow, OnClick},
    {"Big", {100, 50, 30, 30}, 50, 50, "d", false, true, true, Cursor::Hand, OnMouseMove | OnClick},
    {"Late", {150, 10, 20, 20}, 20, 20, "b", false, false, true, Cursor::Hand, OnClick},
};
constexpr ScreenTable kTable{"TForm1", "Form1", "Test", 0, 0, WindowKind::Borderless, 200, 100, 0, 0,
                           false, false, kElements, {}};
constexpr ElementRow kSectionElements[] = {
    {"Sheet", {0, 0, 50, 50}, 210, 110, "a", true, true, true, Cursor::Arrow, OnMouseMove},
    {"Note", {5, 5, 40, 20}, 40, 20, "b", false, false, true, Cursor::Arrow, NoEvents},
};
constexpr ScreenTable kSectionTable{"TForm2", "Form2", "Section", 5, 5, WindowKind::Tool, 50, 50, 0, 0,
                                  true, true, kSectionElements, {}};

// Logs every bound event; extra actions may be attached per event.
class TestScreen : public Screen {
public:
    TestScreen(Program& p, const ScreenTable& table, std::vector<std::string>& log) : Screen(p, table), log_(log) {
        for (const auto& e : elements()) {
            Element* el = e.get();
            const std::string n(el->name());
            if (el->table().events & OnMouseMove) el->OnMouseMove = [this, n] { event(n + ".move"); };
            if (el->table().events & OnClick) el->OnClick = [this, n] { event(n + ".click"); };
        }
        if (table.onClose) bindClose(&TestScreen::FormClose);
        if (table.onActivate) bindActivate(&TestScreen::FormActivate);
    }
    void FormClose() { event(std::string(table().cls) + ".close"); }
    void FormActivate() { event(std::string(table().cls) + ".activate"); }

    std::map<std::string, std::function<void()>> actions;

private:
    void event(const std::string& what) {
        log_.push_back(what);
        if (auto it = actions.find(what); it != actions.end()) it->second();
    }
    std::vector<std::string>& log_;
};

class Host : public ScreenHost {
public:
    void invalidate(const Rect& r) override { invalidated.push_back(r); }
    void controlChanged(Control&) override {}
    void cursorChanged(Cursor c) override { cursors.push_back(c); }
    void screenGone() override { gone = true; }
    bool gone = false;
    std::vector<Rect> invalidated;
    std::vector<Cursor> cursors;
};

// The pictures the tables above name.
void addPictures(PictureSet& pics) {
    pics.add("a", 210, 110, A);
    pics.add("b", 40, 20, B);
    pics.add("c", 20, 10, C);
    pics.add("d", 50, 50, D);
}

struct Fixture {
    Fixture() {
        addPictures(pics);
        sorted = pics.sorted();
        program = std::make_unique<Program>(platform, "test", sorted);
        screen = &program->add<TestScreen>(kTable, log);
        section = &program->add<TestScreen>(kSectionTable, log);
        screen->setHost(&host);
        drawn = std::make_unique<ScreenBuffer>(*screen);
    }
    std::uint32_t pixel(int x, int y) {
        drawn->render(Rect{0, 0, 200, 100});
        return drawn->pixels()[static_cast<std::size_t>(y) * 200 + x] & 0xFFFFFF;
    }
    PictureSet pics;
    std::vector<EmbeddedPicture> sorted;
    FakePlatform platform;
    Host host;  // outlives the screens, which tell it when they go
    std::unique_ptr<Program> program;
    std::vector<std::string> log;
    TestScreen* screen;
    TestScreen* section;
    std::unique_ptr<ScreenBuffer> drawn;  // the screen as drawn by the rule
};

// Runs "m x y" (move), "p x y" (left press), "pr x y" (right press), "pm x y"
// (middle press), "d x y" (second press of a double click), "r x y" (release),
// "hide N", "disable N" on the screen.
void play(Screen& s, const std::string& script) {
    std::istringstream in(script);
    std::string op;
    while (in >> op) {
        if (op == "hide" || op == "disable") {
            std::string n;
            in >> n;
            op == "hide" ? s.element(n).Hide() : s.element(n).Disable();
            continue;
        }
        int x, y;
        in >> x >> y;
        if (op == "m") s.pointerMove(x, y);
        else if (op == "p") s.pointerPress(Button::Left, x, y);
        else if (op == "pr") s.pointerPress(Button::Right, x, y);
        else if (op == "pm") s.pointerPress(Button::Middle, x, y);
        else if (op == "ps") s.pointerPress(Button::Side, x, y);
        else if (op == "d") s.pointerPress(Button::Left, x, y, true);
        else if (op == "r") s.pointerRelease(Button::Left, x, y);
        else if (op == "rr") s.pointerRelease(Button::Right, x, y);
        else if (op == "rm") s.pointerRelease(Button::Middle, x, y);
        else if (op == "rs") s.pointerRelease(Button::Side, x, y);
    }
}

bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3) return false;
    return true;
}

}  // namespace

struct RoutingCase {
    const char* what;
    const char* script;
    std::vector<std::string> log;
};

TEST(Routing, EventsReachTheRightElement) {
    const RoutingCase cases[] = {
        {"topmost qualifying element gets the move", "m 15 15", {"Lower.move"}},
        {"whole rectangle counts, even where the picture is missing", "m 65 25", {}},
        {"half-open rectangle: the right edge lies outside", "m 69 15 m 70 15", {"Back.move"}},
        {"hidden element lets events through", "hide Upper m 35 15", {"Lower.move"}},
        {"disabled element lets events through", "disable Upper m 35 15", {"Lower.move"}},
        {"press and release inside clicks", "p 15 15 r 16 16", {"Lower.click"}},
        {"release outside gives no click; moves stay with the captured element",
         "p 15 15 m 180 90 r 180 90",
         {"Lower.move"}},
        {"move off and back on, release inside clicks", "p 15 15 m 180 90 m 15 15 r 15 15",
         {"Lower.move", "Lower.move", "Lower.click"}},
        {"captured element hidden meanwhile still clicks", "p 15 15 hide Lower r 15 15", {"Lower.click"}},
        {"captured element disabled meanwhile still clicks", "p 15 15 disable Lower r 15 15", {"Lower.click"}},
        {"a double click gives one click", "p 15 15 r 15 15 d 15 15 r 15 15", {"Lower.click"}},
        {"right button never clicks", "m 15 15 pr 15 15 rr 15 15", {"Lower.move"}},
        {"middle button never clicks", "m 15 15 pm 15 15 rm 15 15", {"Lower.move"}},
        {"a side button never clicks", "m 15 15 ps 15 15 rs 15 15", {"Lower.move"}},
        {"a right click while the left button is held neither clicks nor ends the capture",
         "p 15 15 pr 15 15 rr 15 15 m 110 60 r 15 15",
         {"Lower.move", "Lower.click"}},
        {"a left click while the right button is held clicks", "pr 15 15 p 15 15 r 15 15 rr 15 15",
         {"Lower.click"}},
        {"while only the right button is held, moves go to the element under the pointer",
         "pr 15 15 m 110 60 rr 110 60", {"Big.move"}},
        {"a press on an element without a click handler clicks nothing", "p 180 90 r 180 90", {}},
        {"a press on a normal picture captures it, the release there clicks nothing else",
         "p 110 60 m 35 15 r 35 15",
         {"Big.move"}},
        {"hidden element never clicks nor moves", "m 155 15 p 155 15 r 155 15", {"Back.move"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        play(*f.screen, c.script);
        EXPECT_EQ(f.log, c.log) << c.what;
    }
}

TEST(Routing, CursorComesFromTheTargetAndIsFrozenWhileAButtonIsHeld) {
    Fixture f;
    f.screen->pointerMove(15, 15);
    EXPECT_EQ(f.screen->cursor(), Cursor::Hand);
    f.screen->pointerMove(35, 15);  // Upper: arrow
    EXPECT_EQ(f.screen->cursor(), Cursor::Arrow);
    f.screen->element("Upper").Disable();  // a disabled element never decides the shape
    f.screen->pointerMove(36, 15);
    EXPECT_EQ(f.screen->cursor(), Cursor::Hand);
    f.screen->pointerPress(Button::Left, 36, 15);
    f.screen->pointerMove(180, 90);
    EXPECT_EQ(f.screen->cursor(), Cursor::Hand);
    f.screen->pointerRelease(Button::Left, 180, 90);
    f.screen->pointerMove(181, 90);
    EXPECT_EQ(f.screen->cursor(), Cursor::Arrow);
}

TEST(Routing, CursorIsFrozenWhileOnlyTheRightButtonIsHeld) {
    Fixture f;
    play(*f.screen, "m 180 90 pr 180 90 m 15 15");
    EXPECT_EQ(f.screen->cursor(), Cursor::Arrow);
    play(*f.screen, "rr 15 15 m 16 15");
    EXPECT_EQ(f.screen->cursor(), Cursor::Hand);
}

// Every row of the routing table, replayed by name against what the row
// must do, written out here: a row changed in the table fails its case. The
// captured element is Lower; the event happens over Big (the hand cursor), or,
// for releases, over Lower and then over Big. Before the event the pointer
// rests over Back (the arrow) when idle, over Lower (the hand) otherwise.
namespace kestu {
inline void PrintTo(const RouteRow& row, std::ostream* os) {
    *os << row.name;
}
}  // namespace kestu

struct RouteCase {
    const char* row;
    std::vector<std::string> overCaptured, elsewhere;  // the handlers' log, released over Lower or over Big
    RouteState next;
    Cursor cursor;
    const char* captured;  // after the event; nullptr for none
};

const RouteCase kRouteCases[] = {
    {"IdleMove", {"Big.move"}, {}, RouteState::Idle, Cursor::Hand, nullptr},
    {"IdleLeftPress", {}, {}, RouteState::Armed, Cursor::Arrow, "Big"},
    {"IdleLeftPressDouble", {}, {}, RouteState::Held, Cursor::Arrow, "Big"},
    {"IdleLeftRelease", {}, {}, RouteState::Idle, Cursor::Arrow, nullptr},
    {"IdleOtherPress", {}, {}, RouteState::Idle, Cursor::Arrow, nullptr},
    {"IdleOtherRelease", {}, {}, RouteState::Idle, Cursor::Arrow, nullptr},
    {"IdleCancel", {}, {}, RouteState::Idle, Cursor::Arrow, nullptr},
    {"ArmedMove", {"Lower.move"}, {}, RouteState::Armed, Cursor::Hand, "Lower"},
    {"ArmedLeftRelease", {"Lower.click"}, {}, RouteState::Idle, Cursor::Hand, nullptr},
    {"ArmedOtherPress", {}, {}, RouteState::Armed, Cursor::Hand, "Lower"},
    {"ArmedOtherRelease", {}, {}, RouteState::Armed, Cursor::Hand, "Lower"},
    {"ArmedCancel", {}, {}, RouteState::Idle, Cursor::Hand, nullptr},
    {"HeldMove", {"Lower.move"}, {}, RouteState::Held, Cursor::Hand, "Lower"},
    {"HeldLeftRelease", {}, {}, RouteState::Idle, Cursor::Hand, nullptr},
    {"HeldOtherPress", {}, {}, RouteState::Held, Cursor::Hand, "Lower"},
    {"HeldOtherRelease", {}, {}, RouteState::Held, Cursor::Hand, "Lower"},
    {"HeldCancel", {}, {}, RouteState::Idle, Cursor::Hand, nullptr},
};

class RoutingRow : public ::testing::TestWithParam<RouteRow> {};

TEST_P(RoutingRow, DoesWhatItsRowSays) {
    const RouteRow row = GetParam();
    const RouteCase* c = nullptr;
    for (const RouteCase& k : kRouteCases)
        if (std::string(k.row) == row.name) c = &k;
    ASSERT_NE(c, nullptr) << "no case for the row";
    for (const bool overCaptured : {true, false}) {
        if (!overCaptured && row.event != RouteEvent::LeftRelease) continue;
        Fixture f;
        const char* into = row.state == RouteState::Idle    ? "m 180 90"
                           : row.state == RouteState::Armed ? "m 15 15 p 15 15"
                                                            : "m 15 15 p 15 15 r 15 15 d 15 15";
        play(*f.screen, into);
        ASSERT_EQ(f.screen->routeState(), row.state);
        f.log.clear();
        const bool atLower = overCaptured && row.event == RouteEvent::LeftRelease;
        const int x = atLower ? 15 : 110, y = atLower ? 15 : 60;
        switch (row.event) {
            case RouteEvent::Move:
                f.screen->pointerMove(x, y);
                break;
            case RouteEvent::LeftPress:
                f.screen->pointerPress(Button::Left, x, y);
                break;
            case RouteEvent::LeftPressDouble:
                f.screen->pointerPress(Button::Left, x, y, true);
                break;
            case RouteEvent::LeftRelease:
                f.screen->pointerRelease(Button::Left, x, y);
                break;
            case RouteEvent::OtherPress:
                f.screen->pointerPress(Button::Right, x, y);
                break;
            case RouteEvent::OtherRelease:
                f.screen->pointerRelease(Button::Right, x, y);
                break;
            case RouteEvent::Cancel:
                f.screen->cancelCapture();
                break;
        }
        EXPECT_EQ(f.log, overCaptured ? c->overCaptured : c->elsewhere)
            << "released over the captured element: " << overCaptured;
        EXPECT_EQ(f.screen->routeState(), c->next);
        EXPECT_EQ(f.screen->cursor(), c->cursor);
        EXPECT_EQ(f.screen->captured(), c->captured ? &f.screen->element(c->captured) : nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RoutingRow, ::testing::ValuesIn(kRouting),
                         [](const ::testing::TestParamInfo<RouteRow>& info) { return std::string(info.param.name); });

TEST(Routing, CursorFollowsTheHandlersChanges) {
    Fixture f;
    // The move handler hides the element under the pointer: the shape comes from what lies beneath.
    f.screen->actions["Lower.move"] = [&] { f.screen->element("Lower").Hide(); };
    f.screen->pointerMove(15, 15);
    EXPECT_EQ(f.screen->cursor(), Cursor::Arrow);
}

TEST(Drawing, PicturesAreDrawnAtNaturalSizeClippedAndNeverScaled) {
    Fixture f;
    EXPECT_TRUE(near(f.pixel(5, 5), A));
    EXPECT_TRUE(near(f.pixel(15, 15), B));
    EXPECT_TRUE(near(f.pixel(35, 15), C));
    // Inside Upper's rectangle but beyond its picture: what lies beneath shows.
    EXPECT_TRUE(near(f.pixel(45, 25), B));
    EXPECT_TRUE(near(f.pixel(65, 25), A));
    // Big's picture is cut at its rectangle's right and bottom edges.
    EXPECT_TRUE(near(f.pixel(129, 79), D));
    EXPECT_TRUE(near(f.pixel(135, 60), A));
    EXPECT_TRUE(near(f.pixel(110, 85), A));
    // Without any picture the window's face colour shows.
    f.screen->element("Back").Hide();
    EXPECT_EQ(f.pixel(5, 5), kFaceColour & 0xFFFFFF);
    // A disabled element looks the same.
    f.screen->element("Lower").Disable();
    EXPECT_TRUE(near(f.pixel(15, 15), B));
}

// The drawing rule read literally: the face colour, then every visible
// picture bottom to top at natural size, clipped to its rectangle.
std::vector<std::uint32_t> drawnByTheRule(const Screen& s) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(s.clientWidth()) * s.clientHeight(), kFaceColour);
    for (const auto& e : s.elements()) {
        if (!e->Visible()) continue;
        const Rect& r = e->rect();
        const auto& px = e->picture().pixels();
        for (int y = r.y; y < std::min(r.bottom(), s.clientHeight()); ++y)
            for (int x = r.x; x < std::min(r.right(), s.clientWidth()); ++x)
                if (x - r.x < e->picture().width() && y - r.y < e->picture().height())
                    out[static_cast<std::size_t>(y) * s.clientWidth() + x] =
                        px[static_cast<std::size_t>(y - r.y) * e->picture().width() + (x - r.x)];
    }
    return out;
}

TEST(Drawing, AnyPartialRepaintGivesThePixelsOfTheRule) {
    // Each step changes what is shown; then only one area is repainted, as a
    // host repaints what changed. Inside the area the pixels must be the
    // rule's for the new state, outside it they stay those of the old state.
    const std::pair<const char*, const char*> changes[] = {
        {"", "show Late"},                 // a picture over the backdrop
        {"hide Lower", "show Lower"},      // under Upper, whose picture covers only part of its rectangle
        {"hide Upper", "show Upper"},      // the part of Upper's rectangle its picture leaves bare shows Lower
        {"hide Back", "show Back"},        // over the face colour
        {"", "hide Big"},                  // Big's picture reaches past its rectangle
    };
    std::vector<Rect> areas;
    for (int y = 0; y < 100; y += 17)
        for (int x = 0; x < 200; x += 23) areas.push_back(Rect{x, y, 29, 13});
    for (const Rect r : {Rect{10, 10, 40, 20}, Rect{30, 10, 40, 20}, Rect{30, 10, 20, 10}, Rect{40, 12, 25, 15},
                         Rect{100, 50, 30, 30}, Rect{120, 70, 40, 30}, Rect{0, 0, 200, 100}})
        areas.push_back(r);
    const auto apply = [](Screen& s, const std::string& script) {
        std::istringstream in(script);
        for (std::string op, name; in >> op >> name;) op == "show" ? s.element(name).Show() : s.element(name).Hide();
    };
    for (const auto& [before, after] : changes)
        for (const Rect& area : areas) {
            Fixture f;
            f.screen->element("Lower").Show();
            f.screen->element("Upper").Show();
            f.screen->element("Big").Show();
            apply(*f.screen, before);
            f.drawn->render(Rect{0, 0, 200, 100});
            const auto old = drawnByTheRule(*f.screen);
            apply(*f.screen, after);
            f.drawn->render(area);
            const auto now = drawnByTheRule(*f.screen);
            int wrong = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 200; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * 200 + x;
                    wrong += f.drawn->pixels()[i] != (area.contains(x, y) ? now[i] : old[i]);
                }
            EXPECT_EQ(wrong, 0) << "after \"" << after << "\", area " << area.x << "," << area.y << " " << area.w
                                << "x" << area.h;
        }
}

TEST(Drawing, PicturesAreDecodedOnceOnFirstDraw) {
    Fixture f;
    const long before = Picture::decodeCount();
    EXPECT_FALSE(f.screen->element("Big").picture().decoded());
    f.drawn->render(Rect{0, 0, 200, 100});
    const long afterFirst = Picture::decodeCount();
    EXPECT_GT(afterFirst, before);
    f.drawn->render(Rect{0, 0, 200, 100});
    EXPECT_EQ(Picture::decodeCount(), afterFirst);
    // A hidden picture is not decoded until it is drawn.
    EXPECT_FALSE(f.screen->element("Late").picture().decoded());
}

TEST(ChangeRules, OnlyRealChangesRepaint) {
    Fixture f;
    Element& lower = f.screen->element("Lower");
    lower.Show();  // already visible
    f.screen->element("Late").Hide();  // already hidden
    lower.Enable();
    lower.Disable();  // enabling and disabling never repaint
    EXPECT_TRUE(f.host.invalidated.empty());
    lower.Hide();
    lower.Show();
    ASSERT_EQ(f.host.invalidated.size(), 2u);
    EXPECT_EQ(f.host.invalidated[0], (Rect{10, 10, 40, 20}));
    // Showing an element under another keeps the upper one in front.
    EXPECT_TRUE(near(f.pixel(35, 15), C));
}

TEST(ChangeRules, AClientElementFollowsTheClientArea) {
    Fixture f;
    f.screen->resize(300, 150);
    EXPECT_EQ(f.screen->element("Back").rect(), (Rect{0, 0, 300, 150}));
    EXPECT_EQ(f.screen->element("Lower").rect(), (Rect{10, 10, 40, 20}));
    // The backdrop's picture ends at 210 x 110; beyond it the face colour shows.
    f.drawn->render(Rect{0, 0, 300, 150});
    EXPECT_EQ(f.drawn->pixels()[120 * 300 + 250] & 0xFFFFFF, kFaceColour & 0xFFFFFF);
    EXPECT_EQ(f.screen->extent(), (Rect{0, 0, 130, 80}));
}

TEST(ErrorBox, TextGetsAFullStopUnlessItEndsWithOneOrALowerCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"Unknown error code", "Unknown error code."},
        {"The file was not found.", "The file was not found."},
        {"", ""},
        {"Done!", "Done!"},          // '!' is below '.'
        {"(see above)", "(see above)"},
        {"trailing space ", "trailing space "},
        {"a/b/", "a/b/."},           // '/' is above '.'
        {"Файл не найден", "Файл не найден."},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(errorBoxText(in), out) << in;
}

TEST(ErrorBox, ApplicationTitleComesFromTheProgramFile) {
    EXPECT_EQ(applicationTitle("/usr/local/bin/lessons1"), "lessons1");
    EXPECT_EQ(applicationTitle("./LESSONS2.EXE"), "Lessons2");
    EXPECT_EQ(applicationTitle("dir.d/Kestu.tar.gz"), "Kestu");
}

TEST(ErrorBox, AnErrorEndsTheHandlerShowsTheBoxAndCancelsTheCapture) {
    Fixture f;
    f.screen->actions["Lower.click"] = [&] {
        f.screen->element("Late").Show();
        throw std::runtime_error("Cannot open the device");
    };
    f.screen->pointerPress(Button::Left, 15, 15);
    f.screen->pointerRelease(Button::Left, 15, 15);
    EXPECT_TRUE(f.screen->element("Late").Visible());  // the action before the error stays done
    ASSERT_FALSE(f.platform.log.empty());
    EXPECT_EQ(f.platform.log.back(), "errorbox test: Cannot open the device.");
    // The loop goes on: the next click works.
    f.screen->actions.clear();
    f.screen->pointerPress(Button::Left, 15, 15);
    f.screen->pointerRelease(Button::Left, 15, 15);
    EXPECT_EQ(f.log.back(), "Lower.click");
}

TEST(ModalRun, StepsHappenInOrder) {
    Fixture f;
    f.program->start();
    f.platform.active = f.screen;
    f.platform.log.clear();
    f.platform.modalScripts.push_back([&] {
        // The section gets events; the blocked main screen gets none.
        f.screen->pointerMove(15, 15);
        f.screen->pointerPress(Button::Left, 15, 15);
        f.screen->pointerRelease(Button::Left, 15, 15);
        f.section->pointerMove(20, 20);
        f.program->Close(*f.section);
        f.log.push_back("after close request");
    });
    f.program->ShowModal(*f.section);
    const std::vector<std::string> expected = {"show TForm2", "activate TForm2", "loop TForm2", "loop end TForm2",
                                               "hide TForm2", "activate TForm1"};
    EXPECT_EQ(f.platform.log, expected);
    // Activate runs before anything else; close runs after the closing event, while still shown.
    EXPECT_EQ(f.log, (std::vector<std::string>{"TForm2.activate", "Sheet.move", "after close request",
                                               "TForm2.close"}));
    EXPECT_FALSE(f.section->shown());
    EXPECT_EQ(f.program->modalScreen(), nullptr);
    // Unblocked again once the run is over.
    f.screen->pointerMove(15, 15);
    EXPECT_EQ(f.log.back(), "Lower.move");
}

TEST(ModalRun, ACaptureInProgressIsCancelledWithoutAClick) {
    Fixture f;
    f.program->start();
    f.screen->pointerPress(Button::Left, 15, 15);
    f.platform.modalScripts.push_back([&] { f.program->Close(*f.section); });
    f.program->ShowModal(*f.section);
    f.screen->pointerRelease(Button::Left, 15, 15);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "Lower.click"), 0);
}

TEST(ModalRun, ClosingTheMainScreenEndsTheRunWithoutTheSectionsCloseHandler) {
    Fixture f;
    f.program->start();
    f.platform.modalScripts.push_back([&] { f.program->Close(*f.screen); });
    f.program->ShowModal(*f.section);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "TForm2.close"), 0);
    EXPECT_TRUE(f.program->ending());
    EXPECT_NE(std::find(f.platform.log.begin(), f.platform.log.end(), "quit"), f.platform.log.end());
    EXPECT_FALSE(f.section->shown());
}

TEST(ModalRun, ReopeningKeepsElementStates) {
    Fixture f;
    f.program->start();
    f.platform.modalScripts.push_back([&] {
        f.section->element("Note").Show();
        f.section->element("Sheet").Disable();
        f.program->Close(*f.section);
    });
    f.program->ShowModal(*f.section);
    bool keptWhileOpen = false;
    f.platform.modalScripts.push_back([&] {
        keptWhileOpen = f.section->element("Note").Visible() && !f.section->element("Sheet").Enabled();
        f.program->Close(*f.section);
    });
    f.program->ShowModal(*f.section);
    EXPECT_TRUE(keptWhileOpen);
    EXPECT_TRUE(f.section->element("Note").Visible());
    // Activate ran once per opening.
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "TForm2.activate"), 2);
}

TEST(ModalRun, AnErrorThrownThroughTheRunEndsItAndReachesTheErrorBox) {
    Fixture f;
    f.program->start();
    f.platform.modalScripts.push_back([] { throw std::runtime_error("no memory left"); });
    f.program->dispatch([&] { f.program->ShowModal(*f.section); });
    EXPECT_EQ(f.platform.log.back(), "errorbox test: no memory left.");
    EXPECT_EQ(f.program->modalScreen(), nullptr);
    EXPECT_FALSE(f.section->shown());
    f.screen->pointerMove(15, 15);
    EXPECT_EQ(f.log.back(), "Lower.move");
    // And the section opens again, and closes.
    f.platform.modalScripts.push_back([&] { f.program->Close(*f.section); });
    f.program->ShowModal(*f.section);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "TForm2.activate"), 2);
    EXPECT_FALSE(f.section->shown());
}

TEST(Pictures, LookupFindsEmbeddedPicturesByKey) {
    Fixture f;
    ASSERT_NE(f.program->picture("c"), nullptr);
    EXPECT_EQ(f.program->picture("c")->width, 20);
    EXPECT_EQ(f.program->picture("zz"), nullptr);
}

TEST(Pictures, AKeyBetweenTwoEmbeddedKeysIsNotFound) {
    Fixture f;  // keys a, b, c, d
    for (const char* missing : {"", "aa", "bb", "c0", "cz", "e"}) EXPECT_EQ(f.program->picture(missing), nullptr) << missing;
    for (const char* present : {"a", "b", "c", "d"}) {
        ASSERT_NE(f.program->picture(present), nullptr) << present;
        EXPECT_STREQ(f.program->picture(present)->key, present);
    }
}

// One log for the window's steps and the screen's handlers: the order
// between them is the behaviour.
TEST(ModalRun, HandlersRunBetweenTheWindowsStepsInOrder) {
    PictureSet pics;
    addPictures(pics);
    auto sorted = pics.sorted();
    FakePlatform platform;
    Program program(platform, "test", sorted);
    auto& main = program.add<TestScreen>(kTable, platform.log);
    auto& section = program.add<TestScreen>(kSectionTable, platform.log);
    program.start();
    platform.active = &main;
    platform.log.clear();
    platform.modalScripts.push_back([&] { program.Close(section); });
    program.ShowModal(section);
    EXPECT_EQ(platform.log, (std::vector<std::string>{"show TForm2", "activate TForm2", "TForm2.activate", "loop TForm2",
                                                      "loop end TForm2", "TForm2.close", "hide TForm2",
                                                      "activate TForm1"}));
}

TEST(ErrorBox, AnErrorFromAMoveHandlerWhileTheButtonIsHeldCancelsTheCapture) {
    Fixture f;
    f.screen->actions["Lower.move"] = [] { throw std::runtime_error("Cannot open the device"); };
    f.screen->pointerPress(Button::Left, 15, 15);  // captured by Lower
    ASSERT_EQ(f.screen->captured(), &f.screen->element("Lower"));
    f.screen->pointerMove(16, 15);  // the captured element's move handler throws
    ASSERT_FALSE(f.platform.log.empty());
    EXPECT_EQ(f.platform.log.back(), "errorbox test: Cannot open the device.");
    EXPECT_EQ(f.screen->captured(), nullptr);
    EXPECT_EQ(f.screen->routeState(), RouteState::Idle);
    f.screen->pointerRelease(Button::Left, 16, 15);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "Lower.click"), 0);
}

// The press point: the middle of the largest part of the element that no
// visible, enabled element above it (nor a visible control) takes.
TEST(HitTests, ThePressPointIsTheMiddleOfTheLargestOpenPart) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> setup;
        const char* element;
        std::optional<Point> expected;
    };
    const Case cases[] = {
        {"alone", [](Fixture&) {}, "Big", Point{114, 64}},
        // Upper takes x 30..69 of Lower's rows 10..29: the open part is 10..29 wide.
        {"partly under another", [](Fixture& f) { f.screen->element("Upper").Show(); }, "Lower", Point{19, 19}},
        {"under a disabled one",
         [](Fixture& f) {
             f.screen->element("Upper").Show();
             f.screen->element("Upper").Disable();
         },
         "Lower", Point{29, 19}},
        {"under a hidden one", [](Fixture& f) { f.screen->element("Upper").Hide(); }, "Lower", Point{29, 19}},
        {"hidden itself", [](Fixture& f) { f.screen->element("Big").Hide(); }, "Big", std::nullopt},
        {"disabled itself", [](Fixture& f) { f.screen->element("Big").Disable(); }, "Big", std::nullopt},
        {"the backdrop under everything",
         [](Fixture& f) {
             f.screen->element("Lower").Show();
             f.screen->element("Big").Show();
         },
         "Back", Point{99, 39}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.screen->element("Lower").Show();
        f.screen->element("Big").Show();
        c.setup(f);
        const auto p = f.screen->pressPoint(f.screen->element(c.element));
        EXPECT_EQ(p, c.expected) << c.name;
        if (p) {
            EXPECT_EQ(f.screen->target(p->x, p->y), &f.screen->element(c.element)) << c.name;
        }
    }
}

constexpr ElementRow kMemoElements[] = {
    {"Back", {0, 0, 200, 100}, 210, 110, "a", true, true, true, Cursor::Arrow, OnMouseMove},
    {"Wide", {0, 0, 200, 40}, 40, 20, "b", false, true, true, Cursor::Hand, OnClick},
};
constexpr ControlRow kMemoControls[] = {{"Memo1", ControlKind::TextBox, {0, 0, 120, 40}, true}};
constexpr ScreenTable kMemoTable{"TForm1", "Form1", "Test", 0, 0, WindowKind::Borderless, 200, 100, 0, 0,
                                 false, false, kMemoElements, kMemoControls};

TEST(HitTests, ThePressPointKeepsClearOfAVisibleControl) {
    const ScreenTable& table = kMemoTable;
    PictureSet pics;
    addPictures(pics);
    auto sorted = pics.sorted();
    FakePlatform platform;
    Program program(platform, "test", sorted);
    auto& screen = program.add<TestScreen>(table, platform.log);
    EXPECT_EQ(screen.pressPoint(screen.element("Wide")), (Point{159, 19}));
    // The copy target: nothing under the text box, which copies its own.
    EXPECT_EQ(screen.textElementAt(10, 10), nullptr);
    screen.control("Memo1").Hide();
    EXPECT_EQ(screen.pressPoint(screen.element("Wide")), (Point{99, 19}));
}

// One screen for the hit test's purposes: Back carries texts and fills the
// client area; Cover paints only its top-left corner and has no texts; Off is
// disabled; Edge reaches past the client area; a text box and a player lie
// above them all.
constexpr ElementRow kHitElements[] = {
    {"Back", {0, 0, 200, 100}, 210, 110, "t", true, true, true, Cursor::Arrow, NoEvents},
    {"Text", {10, 10, 80, 40}, 80, 40, "t", false, true, true, Cursor::Arrow, NoEvents},
    {"Cover", {60, 20, 60, 40}, 20, 10, "c", false, true, true, Cursor::Hand, NoEvents},
    {"Off", {20, 60, 40, 20}, 40, 20, "t", false, true, false, Cursor::Hand, NoEvents},
    {"Edge", {180, 70, 40, 40}, 40, 40, "b", false, true, true, Cursor::Hand, NoEvents},
};
constexpr ControlRow kHitControls[] = {
    {"Memo1", ControlKind::TextBox, {150, 10, 40, 30}, true},
    {"MediaPlayer1", ControlKind::MediaPlayer, {100, 70, 20, 20}, true},
};
constexpr ScreenTable kHitTable{"TForm1", "Form1", "Test", 0, 0, WindowKind::Borderless, 200, 100, 0, 0,
                                false, false, kHitElements, kHitControls};

struct HitCase {
    const char* name;
    int x, y;
    // The element each purpose finds there; "" for none.
    const char *pointer, *press, *copy, *reader;
};

const HitCase kHits[] = {
    {"APictureWithTextAlone", 20, 20, "Text", "Text", "Text", "Text"},
    {"WhatACoverPaints", 65, 25, "Cover", "Cover", "Text", "Cover"},
    {"ACoversRectangleBeyondItsPicture", 70, 45, "Cover", "Cover", "Text", "Text"},
    {"ADisabledPictureLetsOnlyThePointerThrough", 30, 70, "Back", "Back", "Off", "Off"},
    {"TheTextBoxTakesEveryPurpose", 160, 20, "", "", "", ""},
    {"ThePlayerTakesOnlyThePointer", 105, 75, "", "", "Back", "Back"},
    {"PastTheClientAreaOnlyThePointerReaches", 210, 80, "Edge", "", "", ""},
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitRow : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitRow, EachPurposeFindsItsElement) {
    const HitCase& c = GetParam();
    PictureSet pics;
    pics.add("t", 210, 110, A);
    pics.add("c", 20, 10, C);
    pics.add("b", 40, 40, B);
    auto sorted = pics.sorted();
    for (EmbeddedPicture& p : sorted)
        if (std::string(p.key) == "t") p.texts = "en\tDear Sir or Madam,\n";
    FakePlatform platform;
    Program program(platform, "test", sorted);
    Screen& screen = program.add<Screen>(kHitTable);
    const auto name = [](const Element* e) { return e ? std::string(e->name()) : std::string(); };
    EXPECT_EQ(name(hitTest(screen, c.x, c.y, HitPurpose::Pointer)), c.pointer);
    EXPECT_EQ(name(hitTest(screen, c.x, c.y, HitPurpose::Press)), c.press);
    EXPECT_EQ(name(hitTest(screen, c.x, c.y, HitPurpose::Copy)), c.copy);
    EXPECT_EQ(name(hitTest(screen, c.x, c.y, HitPurpose::Reader)), c.reader);
    // The routing and the copy ask the same function.
    EXPECT_EQ(name(screen.target(c.x, c.y)), c.pointer);
    EXPECT_EQ(name(screen.textElementAt(c.x, c.y)), c.copy);
}

INSTANTIATE_TEST_SUITE_P(Rows, HitRow, ::testing::ValuesIn(kHits),
                         [](const auto& info) { return std::string(info.param.name); });

// The colour pixelAt gives is the drawn pixel, wherever the drawing rule
// takes it from: a picture clipped to its rectangle, one past it, the face.
TEST(Drawing, PixelAtIsThePixelTheRuleDraws) {
    Fixture f;
    for (const char* shown : {"Lower", "Upper", "Big"}) f.screen->element(shown).Show();
    f.drawn->render(Rect{0, 0, 200, 100});
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(f.screen->pixelAt(x, y) & 0xFFFFFFu, f.drawn->at(x, y) & 0xFFFFFFu) << x << "," << y;
    f.screen->element("Back").Hide();
    f.drawn->render(Rect{0, 0, 200, 100});
    EXPECT_EQ(f.screen->pixelAt(190, 90), kFaceColour);
    EXPECT_EQ(f.screen->pixelAt(115, 65) & 0xFFFFFFu, f.drawn->at(115, 65) & 0xFFFFFFu);
}

// A covering picture the target cannot draw hides nothing: what lies beneath
// is drawn, at every density alike.
TEST(Drawing, ACoveringPictureTheTargetCannotDrawHidesNothing) {
    struct Recorder : DrawTarget {
        std::vector<std::string> steps;
        std::string refused;
        void face(const Rect&) override { steps.push_back("face"); }
        void picture(const Element& e, const Rect&) override { steps.emplace_back(e.name()); }
        bool drawable(const Element& e) override { return e.name() != refused; }
    };
    Fixture f;
    f.screen->element("Lower").Show();
    const Rect inside{12, 12, 10, 5};  // Lower covers it whole
    Recorder all;
    f.screen->draw(inside, all);
    EXPECT_EQ(all.steps, (std::vector<std::string>{"Lower"}));
    Recorder without;
    without.refused = "Lower";
    f.screen->draw(inside, without);
    EXPECT_EQ(without.steps, (std::vector<std::string>{"Back"}));
    without.refused = "Back";
    without.steps.clear();
    f.screen->element("Lower").Hide();
    f.screen->draw(inside, without);
    EXPECT_EQ(without.steps, (std::vector<std::string>{"face"}));
}
