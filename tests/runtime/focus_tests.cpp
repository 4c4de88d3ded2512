// Keyboard focus in the core: which elements are stops, their order, and that
// a focus move and a focused click are the pointer's own move and click.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Program.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TestPictures.h"

using namespace kestu;
using namespace kestu::testing;

namespace {

constexpr std::uint32_t A = 0x204080, B = 0xE0C020;

// A menu of the programs' kind: One and Two show their lit twins when the
// pointer enters them and the backdrop hides the twins again; Three clicks
// without a twin; TieA and TieB share their top-left corner, TieB above.
// Two stands a pixel higher than One, in the same line.
// Arrowy (arrow cursor), Off (disabled) and Under (covered by Lid) are no stops.
constexpr ElementRow kMenu[] = {
    {"Back", {0, 0, 200, 100}, 200, 100, "a", true, true, true, Cursor::Arrow, OnMouseMove},
    {"One", {10, 10, 40, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnMouseMove},
    {"Two", {60, 9, 40, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnMouseMove},
    {"OneLit", {10, 10, 40, 20}, 40, 20, "b", false, false, true, Cursor::Hand, OnClick},
    {"TwoLit", {60, 9, 40, 20}, 40, 20, "b", false, false, true, Cursor::Hand, OnClick},
    {"Three", {10, 40, 40, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnClick},
    {"TieA", {60, 40, 40, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnClick},
    {"TieB", {60, 40, 20, 40}, 40, 20, "b", false, true, true, Cursor::Hand, OnClick},
    {"Arrowy", {110, 10, 20, 20}, 40, 20, "b", false, true, true, Cursor::Arrow, OnClick},
    {"Off", {110, 40, 20, 20}, 40, 20, "b", false, true, false, Cursor::Hand, OnClick},
    {"Under", {140, 40, 20, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnClick},
    {"Lid", {135, 35, 30, 30}, 40, 20, "b", false, true, true, Cursor::Arrow, NoEvents},
};
constexpr ScreenTable kMenuTable{"TForm1", "Form1", "Menu", 0, 0, WindowKind::Borderless, 200, 100, 0, 0,
                                 false, false, kMenu, {}};
constexpr ElementRow kPlain[] = {
    {"Sheet", {0, 0, 50, 50}, 200, 100, "a", true, true, true, Cursor::Arrow, OnMouseMove},
};
constexpr ScreenTable kSectionTable{"TForm2", "Form2", "Section", 5, 5, WindowKind::Tool, 50, 50, 0, 0,
                                    true, false, kPlain, {}};

class MenuScreen : public Screen {
public:
    MenuScreen(Program& p, const ScreenTable& table, std::vector<std::string>& log) : Screen(p, table), log_(log) {
        for (const auto& e : elements()) {
            Element* el = e.get();
            const std::string n(el->name());
            if (el->table().events & OnMouseMove) el->OnMouseMove = [this, n] { event(n + ".move"); };
            if (el->table().events & OnClick) el->OnClick = [this, n] { event(n + ".click"); };
        }
        if (table.onClose) OnClose = [this] { event(std::string(this->table().cls) + ".close"); };
        if (table.elements.size() > 1) {
            actions["Back.move"] = [this] { Hide({&element("OneLit"), &element("TwoLit")}); };
            actions["One.move"] = [this] { element("OneLit").Show(); };
            actions["Two.move"] = [this] { element("TwoLit").Show(); };
        }
    }
    std::map<std::string, std::function<void()>> actions;
    std::vector<std::string> visible() const {
        std::vector<std::string> out;
        for (const auto& e : elements())
            if (e->Visible()) out.emplace_back(e->name());
        return out;
    }

private:
    void event(const std::string& what) {
        log_.push_back(what);
        if (auto it = actions.find(what); it != actions.end()) it->second();
    }
    std::vector<std::string>& log_;
};

struct Fixture {
    Fixture() {
        pics.add("a", 200, 100, A);
        pics.add("b", 40, 20, B);
        sorted = pics.sorted();
        program = std::make_unique<Program>(platform, "test", sorted);
        menu = &program->add<MenuScreen>(kMenuTable, log);
        section = &program->add<MenuScreen>(kSectionTable, log);
        program->start();
        platform.active = menu;
    }
    std::string focus() const { return menu->focused() ? std::string(menu->focused()->name()) : "none"; }
    // Presses Tab ("t") or Shift+Tab ("s") for each letter; the focus after each.
    std::vector<std::string> keys(const std::string& letters) {
        std::vector<std::string> out;
        for (char c : letters) {
            menu->focusNext(c == 's');
            out.push_back(focus());
        }
        return out;
    }
    PictureSet pics;
    std::vector<EmbeddedPicture> sorted;
    FakePlatform platform;
    std::unique_ptr<Program> program;
    std::vector<std::string> log;
    MenuScreen* menu;
    MenuScreen* section;
};

std::vector<std::string> names(const std::vector<Element*>& elements) {
    std::vector<std::string> out;
    for (const Element* e : elements) out.emplace_back(e->name());
    return out;
}

TEST(Focus, StopsArePointableElementsInReadingOrder) {
    Fixture f;
    EXPECT_EQ(names(f.menu->focusStops()), (std::vector<std::string>{"One", "Two", "Three", "TieA", "TieB"}));
    // A twin covering its normal picture is the stop in its place.
    f.menu->element("OneLit").Show();
    EXPECT_EQ(names(f.menu->focusStops()), (std::vector<std::string>{"OneLit", "Two", "Three", "TieA", "TieB"}));
    // The lid gone, the element under it is a stop, after Off's place.
    f.menu->element("Lid").Hide();
    EXPECT_EQ(names(f.menu->focusStops()).back(), "Under");
}

TEST(Focus, TabAndShiftTabWalkTheStopsAndWrapRound) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> before;
        const char* keys;
        std::vector<std::string> focus;
    };
    const Case cases[] = {
        {"forward, round", [](Fixture&) {}, "tttttt", {"OneLit", "TwoLit", "Three", "TieA", "TieB", "OneLit"}},
        {"backward, round", [](Fixture&) {}, "ssssss", {"TieB", "TieA", "Three", "TwoLit", "OneLit", "TieB"}},
        {"there and back", [](Fixture&) {}, "tttss", {"OneLit", "TwoLit", "Three", "TwoLit", "OneLit"}},
        // The pointer hid the focused twin: the walk goes on from its place.
        {"forward after the focused one was hidden", [](Fixture& f) {
             f.menu->focusNext(false);
             f.menu->pointerMove(190, 90);
         }, "t", {"TwoLit"}},
        {"backward after the focused one was hidden", [](Fixture& f) {
             f.menu->focusNext(false);
             f.menu->focusNext(false);
             f.menu->pointerMove(190, 90);
         }, "s", {"OneLit"}},
        {"backward from the first place after it was hidden", [](Fixture& f) {
             f.menu->focusNext(false);
             f.menu->pointerMove(190, 90);
         }, "s", {"TieB"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.before(f);
        EXPECT_EQ(f.keys(c.keys), c.focus) << c.name;
    }
}

TEST(Focus, AFocusMoveIsThePointersMoveAndTheTwinTakesTheFocus) {
    Fixture f;
    ASSERT_TRUE(f.menu->focusNext(false));
    EXPECT_EQ(f.log, (std::vector<std::string>{"One.move"}));
    EXPECT_TRUE(f.menu->element("OneLit").Visible());
    EXPECT_EQ(f.focus(), "OneLit");
    EXPECT_EQ(f.menu->focusPoint(), (Point{29, 19}));
    EXPECT_EQ(f.menu->target(29, 19), f.menu->focused());
    EXPECT_EQ(f.menu->cursor(), Cursor::Hand);
}

// Every stop, reached by Tab and clicked by Return, against the pointer moved
// to the same points and clicked at the last.
TEST(Focus, AFocusedClickIsThePointersClick) {
    for (int tabs = 1; tabs <= 5; ++tabs) {
        Fixture keys, hand;
        // The hand's way: out of each stop beside it, then into the next.
        std::vector<Point> points;
        for (int i = 0; i < tabs; ++i) {
            keys.menu->focusNext(false);
            if (const auto via = keys.menu->focusVia()) points.push_back(*via);
            points.push_back(*keys.menu->focusPoint());
        }
        ASSERT_TRUE(keys.menu->clickFocused()) << tabs;
        for (const Point& p : points) hand.menu->pointerMove(p.x, p.y);
        hand.menu->pointerPress(Button::Left, points.back().x, points.back().y);
        hand.menu->pointerRelease(Button::Left, points.back().x, points.back().y);
        EXPECT_EQ(keys.log, hand.log) << tabs;
        EXPECT_EQ(keys.menu->visible(), hand.menu->visible()) << tabs;
        EXPECT_EQ(keys.log.back(), std::string(keys.menu->focused()->name()) + ".click") << tabs;
    }
}

TEST(Focus, AFocusedClickRunsASectionLikeTheLearnersClick) {
    Fixture f;
    f.menu->actions["Three.click"] = [&] { f.program->ShowModal(*f.section); };
    bool menuTookKeys = true;
    f.platform.modalScripts.push_back([&] {
        // The menu is blocked under the section's run.
        const std::vector<std::string> before = f.log;
        menuTookKeys = f.menu->focusNext(false) || f.menu->clickFocused() || f.log != before;
        f.program->Close(*f.section);
    });
    f.keys("ttt");
    ASSERT_EQ(f.focus(), "Three");
    ASSERT_TRUE(f.menu->clickFocused());
    EXPECT_FALSE(menuTookKeys);
    EXPECT_EQ(f.log.back(), "TForm2.close");
    EXPECT_FALSE(f.section->shown());
    // The focus stays on the item that opened it.
    EXPECT_EQ(f.focus(), "Three");
    EXPECT_EQ(f.keys("t"), (std::vector<std::string>{"TieA"}));
}

TEST(Focus, NothingHappensWithoutStopsOrWhileAButtonIsDown) {
    Fixture f;
    f.section->element("Sheet").Disable();
    EXPECT_FALSE(f.section->focusNext(false));
    EXPECT_EQ(f.section->focused(), nullptr);
    EXPECT_FALSE(f.section->clickFocused());
    EXPECT_FALSE(f.menu->clickFocused());  // nothing focused yet

    f.menu->pointerPress(Button::Left, 190, 90);
    EXPECT_FALSE(f.menu->focusNext(false));
    f.menu->pointerRelease(Button::Left, 190, 90);
    ASSERT_TRUE(f.menu->focusNext(false));
    f.menu->pointerPress(Button::Right, 190, 90);
    EXPECT_FALSE(f.menu->clickFocused());
    f.menu->pointerRelease(Button::Right, 190, 90);
    EXPECT_EQ(f.log, (std::vector<std::string>{"One.move"}));
}

}  // namespace
