// Keyboard focus in the core: which elements are stops, their order, and that
// a focus move and a focused click are the pointer's own move and click.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/FocusRing.h"
#include "runtime/core/Keys.h"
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
constexpr ScreenTable kMenuTable{"TForm1", "Form1", "Menu", 0,     0, WindowKind::Borderless, 200, 100, 0,
                                 0,        false,   false,  kMenu, {}};
constexpr ElementRow kPlain[] = {
    {"Sheet", {0, 0, 50, 50}, 200, 100, "a", true, true, true, Cursor::Arrow, OnMouseMove},
};
constexpr ScreenTable kSectionTable{"TForm2", "Form2", "Section", 5,    5,     WindowKind::Tool, 50,
                                    50,       0,       0,         true, false, kPlain,           {}};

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
        {"forward after the focused one was hidden",
         [](Fixture& f) {
             f.menu->focusNext(false);
             f.menu->pointerMove(190, 90);
         },
         "t",
         {"TwoLit"}},
        {"backward after the focused one was hidden",
         [](Fixture& f) {
             f.menu->focusNext(false);
             f.menu->focusNext(false);
             f.menu->pointerMove(190, 90);
         },
         "s",
         {"OneLit"}},
        {"backward from the first place after it was hidden",
         [](Fixture& f) {
             f.menu->focusNext(false);
             f.menu->pointerMove(190, 90);
         },
         "s",
         {"TieB"}},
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

// The key table, row by row, in a small program of the courses' kind. The
// start page: the close box (top right, first in reading order), Go (opens
// the list page), Ping (changes nothing), Flip (a page arrow to the list
// page). The list page: Item, whose lit twin ItemLit runs the section; Arrow,
// the return arrow; Next, a page arrow that changes nothing; Deep, a page
// arrow that runs the section. The section: Line, whose click shows Undo, its
// return arrow, and Knob, a second stop.
constexpr ElementRow kKeyMenu[] = {
    {"Start", {0, 0, 200, 100}, 200, 100, "a", true, true, true, Cursor::Arrow, OnMouseMove},
    {"Close", {170, 0, 30, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnClick},
    {"Go", {10, 40, 40, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnClick},
    {"Ping", {60, 40, 40, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnClick},
    {"Flip", {110, 40, 40, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnClick},
    {"Item", {10, 10, 40, 20}, 40, 20, "b", false, false, true, Cursor::Hand, OnMouseMove},
    {"ItemLit", {10, 10, 40, 20}, 40, 20, "b", false, false, true, Cursor::Hand, OnClick},
    {"Arrow", {10, 70, 40, 20}, 40, 20, "b", false, false, true, Cursor::Hand, OnClick},
    {"Next", {60, 70, 40, 20}, 40, 20, "b", false, false, true, Cursor::Hand, OnClick},
    {"Deep", {110, 70, 40, 20}, 40, 20, "b", false, false, true, Cursor::Hand, OnClick},
    {"Note", {110, 10, 40, 20}, 40, 20, "t", false, true, true, Cursor::Arrow, NoEvents},
};
constexpr ScreenTable kKeyMenuTable{"TForm1", "Form1", "Menu", 0,        0, WindowKind::Borderless, 200, 100, 0,
                                    0,        false,   false,  kKeyMenu, {}};
constexpr ElementRow kKeySection[] = {
    {"Sheet", {0, 0, 100, 100}, 200, 100, "a", true, true, true, Cursor::Arrow, OnMouseMove},
    {"Line", {10, 10, 20, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnClick},
    {"Knob", {10, 60, 20, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnClick},
    {"Undo", {60, 10, 20, 20}, 40, 20, "b", false, false, true, Cursor::Hand, OnClick},
    {"Panel", {40, 40, 50, 50}, 40, 20, "t", false, false, true, Cursor::Arrow, NoEvents},
};
constexpr ScreenTable kKeySectionTable{"TForm2", "Form2", "Section", 5,    5,     WindowKind::Tool, 100,
                                       100,      0,       0,         true, false, kKeySection,      {}};

class KeyMenu : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    std::vector<Element*> returnArrow() override { return {&element("Arrow")}; }
    std::vector<Element*> closeBox() const override { return {&const_cast<KeyMenu*>(this)->element("Close")}; }
    std::vector<Pager> pagers() override {
        return {{{&element("Deep")}, {&element("Next")}, {}}, {{}, {&element("Flip")}, {}}};
    }
};

class KeySection : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    std::vector<Element*> returnArrow() override { return {&element("Undo")}; }
};

struct KeyWorld {
    KeyWorld() {
        pics.add("a", 200, 100, A);
        pics.add("b", 40, 20, B);
        pics.add("t", 40, 20, B);
        sorted = pics.sorted();
        for (EmbeddedPicture& p : sorted)
            if (std::string(p.key) == "t") p.texts = "en\tDear Sir\nru\tУважаемый господин\n";
        program = std::make_unique<Program>(platform, "test", sorted);
        menu = &program->add<KeyMenu>(kKeyMenuTable, log);
        section = &program->add<KeySection>(kKeySectionTable, log);
        const auto listPage = [this] {
            set({"Close", "Go", "Ping", "Flip", "Note"}, false);
            set({"Item", "Arrow", "Next", "Deep"}, true);
        };
        menu->actions["Go.click"] = listPage;
        menu->actions["Flip.click"] = listPage;
        menu->actions["Start.move"] = [this] {
            menu->element("ItemLit").Hide();
            if (menu->element("Arrow").Visible()) menu->element("Item").Show();
        };
        menu->actions["Item.move"] = [this] {
            menu->element("Item").Hide();
            menu->element("ItemLit").Show();
        };
        const auto run = [this] {
            menu->element("ItemLit").Hide();
            menu->element("Item").Show();
            program->ShowModal(*section);
        };
        menu->actions["ItemLit.click"] = run;
        menu->actions["Deep.click"] = run;
        menu->actions["Arrow.click"] = [this] {
            set({"Item", "ItemLit", "Arrow", "Next", "Deep"}, false);
            set({"Close", "Go", "Ping", "Flip"}, true);
        };
        section->actions["Line.click"] = [this] {
            section->element("Undo").Show();
            section->element("Panel").Show();
        };
        section->actions["Undo.click"] = [this] {
            section->element("Undo").Hide();
            section->element("Panel").Hide();
        };
        program->start();
        platform.active = menu;
    }
    void set(std::initializer_list<const char*> names, bool shown) {
        for (const char* n : names) shown ? menu->element(n).Show() : menu->element(n).Hide();
    }
    // What one key did: its row, then the focus and the ring on its screen.
    struct Pressed {
        std::string row, focus;
        bool ring;
    };
    static std::string focus(const Screen& s) { return s.focused() ? std::string(s.focused()->name()) : "none"; }
    static Pressed now(const char* row, const Screen& s) { return {row, focus(s), s.ringShown()}; }
    // Presses the keys on the screen, one after another.
    std::vector<Pressed> press(Screen& s, std::initializer_list<Key> keys) {
        std::vector<Pressed> out;
        for (Key k : keys) {
            const KeyDone done = pressKey(s, k);
            out.push_back(now(done.row ? done.row->name : "none", s));
        }
        return out;
    }
    // The section runs this once it waits for input, then closes unless it closed itself.
    void inSection(std::function<void()> script) {
        platform.modalScripts.push_back([this, script = std::move(script)] {
            script();
            if (!platform.exitRequested) program->Close(*section);
        });
    }
    PictureSet pics;
    std::vector<EmbeddedPicture> sorted;
    FakePlatform platform;
    std::unique_ptr<Program> program;
    std::vector<std::string> log;
    KeyMenu* menu;
    KeySection* section;
};

// What a case expects, written out: the row its last key must run, where
// that key left the focus and the ring on its screen, and the handlers' whole
// log at the end.
struct KeyCase {
    const char* row;
    std::function<void(KeyWorld&, std::vector<KeyWorld::Pressed>&)> play;
    std::string focus;
    bool ring;
    std::vector<std::string> log;
    std::function<void(KeyWorld&)> more = {};
};

using enum Key;
using Log = std::vector<std::string>;

// The way into the section by keys alone: Tab to Go (the close box, first
// in reading order, comes last), Return (the list page, on Item), Return (the
// hand moves onto Item, its twin comes up and is clicked; back from the
// section the hand rests there again).
const Log kThereAndBack{"Go.click", "Item.move", "ItemLit.click", "TForm2.close", "Item.move"};

const KeyCase kKeyCases[] = {
    {"TabOnABlockedScreen",
     [](KeyWorld& w, auto& got) {
         w.inSection([&] {
             w.menu->showRing(false);
             got = w.press(*w.menu, {Tab});
         });
         w.press(*w.menu, {Tab, Return, Return});
     },
     "ItemLit", false, kThereAndBack},
    {"TabWithNoStops",
     [](KeyWorld& w, auto& got) {
         w.inSection([&] {
             w.section->element("Line").Disable();
             w.section->element("Knob").Disable();
             w.section->showRing(false);
             got = w.press(*w.section, {Tab});
         });
         w.press(*w.menu, {Tab, Return, Return});
     },
     "Line", false, kThereAndBack},
    // From Go to Ping the hand crosses the backdrop.
    {"TabMoves",
     [](KeyWorld& w, auto& got) {
         got = w.press(*w.menu, {Tab, Tab});
     },
     "Ping",
     true,
     {"Start.move"},
     [](KeyWorld& w) {
         // The close box, first in reading order, is the last stop: reached only by Tab.
         EXPECT_EQ(w.press(*w.menu, {Tab, Tab}).back().focus, "Close");
         KeyWorld fresh;
         EXPECT_EQ(fresh.press(*fresh.menu, {ShiftTab}).back().focus, "Close");
     }},
    // The pointer hid the ring; a section runs over the menu: Return there
    // neither clicks nor shows the ring.
    {"ReturnOnABlockedMenu",
     [](KeyWorld& w, auto& got) {
         w.press(*w.menu, {Tab, Return});
         w.menu->showRing(false);
         w.inSection([&] { got = w.press(*w.menu, {Return}); });
         w.program->ShowModal(*w.section);
     },
     "Item",
     false,
     {"Go.click", "TForm2.close"},
     [](KeyWorld& w) {
         EXPECT_TRUE(w.menu->element("Item").Visible());
         EXPECT_FALSE(w.menu->element("ItemLit").Visible());
         EXPECT_FALSE(w.menu->ringShown());
     }},
    {"ReturnOnNothing", [](KeyWorld& w, auto& got) { got = w.press(*w.menu, {Return}); }, "none", true, {}},
    {"ReturnOnTheSamePage",
     [](KeyWorld& w, auto& got) {
         got = w.press(*w.menu, {Tab, Tab, Return});
     },
     "Ping",
     true,
     {"Start.move", "Ping.click"}},
    // The list page's first stop, not yet pointed at: nothing moved under the pointer.
    {"ANewPage",
     [](KeyWorld& w, auto& got) {
         got = w.press(*w.menu, {Tab, Return});
     },
     "Item",
     true,
     {"Go.click"}},
    // The hand rests on the item again: its twin comes back under it.
    {"BackFromASection",
     [](KeyWorld& w, auto& got) {
         got = w.press(*w.menu, {Tab, Return, Return});
     },
     "ItemLit", true, kThereAndBack,
     [](KeyWorld& w) {
         EXPECT_TRUE(w.menu->element("ItemLit").Visible());
         EXPECT_FALSE(w.section->shown());
         EXPECT_EQ(ringRect(*w.menu), (Rect{6, 6, 48, 28}));  // round the item
     }},
    // The section's first stop, not yet pointed at: the section logs no move of its own.
    {"ASectionOpenedFromTheKeys",
     [](KeyWorld& w, auto& got) {
         w.inSection([&] { got = {KeyWorld::now("ASectionOpenedFromTheKeys", *w.section)}; });
         w.press(*w.menu, {Tab, Return, Return});
     },
     "Line", true, kThereAndBack},
    {"EscapeOnABlockedScreen",
     [](KeyWorld& w, auto& got) {
         w.press(*w.menu, {Tab, Return});
         w.menu->showRing(false);
         w.inSection([&] { got = w.press(*w.menu, {Escape}); });
         w.program->ShowModal(*w.section);
     },
     "Item",
     false,
     {"Go.click", "TForm2.close"},
     [](KeyWorld& w) { EXPECT_TRUE(w.menu->element("Arrow").Visible()); }},
    // Nothing to go back to, and the program goes on: no ring where none was.
    {"EscapeOnTheStartPage",
     [](KeyWorld& w, auto& got) { got = w.press(*w.menu, {Escape}); },
     "none",
     false,
     {},
     [](KeyWorld& w) { EXPECT_FALSE(w.program->ending()); }},
    // Back a level within the section: on the line whose click went down it.
    {"EscapeOnTheSamePage",
     [](KeyWorld& w, auto& got) {
         w.inSection([&] {
             w.press(*w.section, {Return});
             got = w.press(*w.section, {Escape});
             EXPECT_TRUE(w.section->shown());
         });
         w.press(*w.menu, {Tab, Return, Return});
     },
     "Line",
     true,
     {"Go.click", "Item.move", "ItemLit.click", "Line.click", "Sheet.move", "Undo.click", "TForm2.close", "Item.move"}},
    // Back on the start page: on the line that was left, never on the close box.
    // Down by Flip, the page's third stop, and back: on Flip, not on the first
    // stop and never on the close box.
    {"BackFromAPage",
     [](KeyWorld& w, auto& got) {
         got = w.press(*w.menu, {Tab, Tab, Tab, Return, Escape});
     },
     "Flip",
     true,
     {"Start.move", "Start.move", "Flip.click", "Arrow.click"},
     [](KeyWorld& w) {
         EXPECT_EQ(ringRect(*w.menu), (Rect{106, 36, 48, 28}));
         // Return there goes down the same way again, and never ends the program.
         w.press(*w.menu, {Return});
         EXPECT_FALSE(w.program->ending());
         EXPECT_TRUE(w.menu->element("Item").Visible());
     }},
    {"EscapeClosesASection",
     [](KeyWorld& w, auto& got) {
         w.inSection([&] { got = w.press(*w.section, {Escape}); });
         w.press(*w.menu, {Tab, Return, Return});
     },
     "Line", true, kThereAndBack, [](KeyWorld& w) { EXPECT_FALSE(w.section->shown()); }},
    {"PageKeyOnABlockedScreen",
     [](KeyWorld& w, auto& got) {
         w.press(*w.menu, {Tab, Return});
         w.menu->showRing(false);
         w.inSection([&] { got = w.press(*w.menu, {PageForward}); });
         w.program->ShowModal(*w.section);
     },
     "Item",
     false,
     {"Go.click", "TForm2.close"}},
    {"PageKeyWithNoArrow",
     [](KeyWorld& w, auto& got) {
         w.inSection([&] { got = w.press(*w.section, {PageForward}); });
         w.press(*w.menu, {Tab, Return, Return});
     },
     "Line", true, kThereAndBack},
    {"PageTurned",
     [](KeyWorld& w, auto& got) {
         got = w.press(*w.menu, {Tab, Return, PageForward});
     },
     "Next",
     true,
     {"Go.click", "Next.click"}},
    // From the start page Next is out of sight (the hand reaching for its
    // place crosses the backdrop); Flip turns to the list page, on its first stop.
    {"PageTurnedToANewPage",
     [](KeyWorld& w, auto& got) { got = w.press(*w.menu, {PageForward}); },
     "Item",
     true,
     {"Start.move", "Flip.click"}},
    {"PageKeyRanASection",
     [](KeyWorld& w, auto& got) {
         got = w.press(*w.menu, {Tab, Return, PageBack});
     },
     "Deep",
     true,
     {"Go.click", "Deep.click", "TForm2.close"}},
    {"ReadOnABlockedScreen",
     [](KeyWorld& w, auto& got) {
         w.menu->showRing(false);
         w.inSection([&] { got = w.press(*w.menu, {NextText}); });
         w.program->ShowModal(*w.section);
     },
     "none",
     false,
     {"TForm2.close"},
     [](KeyWorld& w) { EXPECT_EQ(w.menu->reading(), nullptr); }},
    // The section shows no text until a line is clicked.
    {"ReadWithNoText",
     [](KeyWorld& w, auto& got) {
         w.inSection([&] {
             w.section->showRing(false);
             got = w.press(*w.section, {NextText});
         });
         w.press(*w.menu, {Tab, Return, Return});
     },
     "Line", false, kThereAndBack},
    // The reading ring goes round the note without the pointer; Tab takes the focus on from there.
    {"ReadMoves",
     [](KeyWorld& w, auto& got) { got = w.press(*w.menu, {NextText}); },
     "none",
     true,
     {},
     [](KeyWorld& w) {
         EXPECT_EQ(w.menu->reading(), &w.menu->element("Note"));
         EXPECT_EQ(w.menu->translated(), &w.menu->element("Note"));
         EXPECT_EQ(ringRect(*w.menu), (Rect{106, 6, 48, 28}));
         EXPECT_EQ(w.press(*w.menu, {Tab}).back().focus, "Go");
         EXPECT_EQ(w.menu->reading(), nullptr);
         EXPECT_EQ(ringRect(*w.menu), (Rect{6, 36, 48, 28}));
     }},
};

}  // namespace

namespace kestu {
inline void PrintTo(const KeyRow& row, std::ostream* os) {
    *os << row.name;
}
}  // namespace kestu

namespace {

class KeyTableRow : public ::testing::TestWithParam<KeyRow> {};

// Every row of the key table, run by its case.
TEST_P(KeyTableRow, LandsWhereItsCaseSays) {
    const KeyRow row = GetParam();
    const KeyCase* c = nullptr;
    for (const KeyCase& k : kKeyCases)
        if (std::string(k.row) == row.name) c = &k;
    ASSERT_NE(c, nullptr) << "no case for the row";
    KeyWorld w;
    std::vector<KeyWorld::Pressed> got;
    c->play(w, got);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().row, c->row);
    EXPECT_EQ(got.back().focus, c->focus);
    EXPECT_EQ(got.back().ring, c->ring);
    EXPECT_EQ(w.log, c->log);
    if (c->more) c->more(w);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyTableRow, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// F1 with the ring on a line takes what the line stands for: the panel its
// click brought up, not the line's own label.
TEST(Keys, TheTranslationKeyTakesWhatTheStopStandsFor) {
    KeyWorld w;
    w.inSection([&] {
        EXPECT_EQ(w.section->translated(), nullptr);  // Line carries no text of its own
        w.press(*w.section, {Return});
        EXPECT_EQ(w.section->translated(), &w.section->element("Panel"));
        // The reading ring first, once it is on a picture.
        w.press(*w.section, {PreviousText});
        EXPECT_EQ(w.section->reading(), &w.section->element("Panel"));
    });
    w.press(*w.menu, {Tab, Return, Return});
    EXPECT_EQ(w.log, (Log{"Go.click", "Item.move", "ItemLit.click", "Line.click", "TForm2.close", "Item.move"}));
}

}  // namespace

namespace {

// The ring goes round what it rings, so that it covers none of its picture;
// at the client area's edge, where there is no room, it stays within.
TEST(Keys, TheRingGoesRoundTheFocusedPlaceAndStaysInTheClientArea) {
    KeyWorld w;
    w.press(*w.menu, {ShiftTab});  // the close box, at the top right corner
    EXPECT_EQ(ringRect(*w.menu), (Rect{166, 0, 34, 24}));
    w.menu->showRing(false);
    EXPECT_EQ(ringRect(*w.menu), std::nullopt);
}

}  // namespace

namespace {

// An arrow that shows only under the hand, as section 2's release arrow:
// Lever (the arrow cursor, dead until Pin's click) brings up LeverLit, whose
// click releases. Its place is a stop while it is live, never one of the
// screen's stops, and Escape reaches for it as the hand would.
constexpr ElementRow kReach[] = {
    {"Ground", {0, 0, 200, 100}, 200, 100, "a", true, true, true, Cursor::Arrow, OnMouseMove},
    {"Pin", {10, 10, 40, 20}, 40, 20, "b", false, true, true, Cursor::Hand, OnClick},
    {"Lever", {100, 10, 30, 30}, 40, 20, "b", false, false, false, Cursor::Arrow, OnMouseMove},
    {"LeverLit", {95, 5, 40, 40}, 40, 20, "b", false, false, true, Cursor::Hand, OnClick},
};
constexpr ScreenTable kReachTable{"TForm1", "Form1", "Reach", 0,      0, WindowKind::Borderless, 200, 100, 0,
                                  0,        false,   false,   kReach, {}};

class ReachScreen : public MenuScreen {
public:
    ReachScreen(Program& p, const ScreenTable& t, std::vector<std::string>& log) : MenuScreen(p, t, log) {
        actions["Pin.click"] = [this] {
            element("Lever").Enable();
            element("Lever").Show();
        };
        actions["Ground.move"] = [this] {
            if (!element("Lever").Enabled()) return;
            element("LeverLit").Hide();
            element("Lever").Show();
        };
        actions["Lever.move"] = [this] {
            element("Lever").Hide();
            element("LeverLit").Show();
        };
        actions["LeverLit.click"] = [this] {
            element("LeverLit").Hide();
            element("Lever").Hide();
            element("Lever").Disable();
        };
    }
    std::vector<Element*> returnArrow() override { return {&element("LeverLit"), &element("Lever")}; }
    std::vector<std::vector<Element*>> reaches() const override {
        auto& self = const_cast<ReachScreen&>(*this);
        return {{&self.element("LeverLit"), &self.element("Lever")}};
    }
};

TEST(Keys, AnArrowWithinReachIsAPlaceTheKeysReachAsTheHandDoes) {
    PictureSet pics;
    pics.add("a", 200, 100, A);
    pics.add("b", 40, 20, B);
    std::vector<EmbeddedPicture> sorted = pics.sorted();
    FakePlatform platform;
    Program program(platform, "test", sorted);
    std::vector<std::string> log;
    auto& s = program.add<ReachScreen>(kReachTable, log);
    program.start();
    const auto press = [&](Key k) {
        pressKey(s, k);
        return s.focused() ? std::string(s.focused()->name()) : "none";
    };
    // Dead: no place of its own.
    EXPECT_EQ(press(Key::Tab), "Pin");
    EXPECT_EQ(press(Key::Tab), "Pin");
    EXPECT_EQ(press(Key::Return), "Pin");
    // Live: Tab reaches for it, the hand crossing the ground, and the lit arrow comes up under it.
    EXPECT_EQ(names(s.focusStops()), (std::vector<std::string>{"Pin"}));
    log.clear();
    EXPECT_EQ(press(Key::Tab), "LeverLit");
    EXPECT_EQ(log, (std::vector<std::string>{"Ground.move", "Lever.move"}));
    EXPECT_EQ(ringRect(s), (Rect{91, 1, 48, 48}));
    EXPECT_EQ(press(Key::Tab), "Pin");
    // Escape reaches for it too and clicks it: released, and back on the line that pinned.
    log.clear();
    EXPECT_STREQ(pressKey(s, Key::Escape).row->name, "EscapeOnTheSamePage");
    EXPECT_EQ(log, (std::vector<std::string>{"Ground.move", "Lever.move", "LeverLit.click"}));
    EXPECT_FALSE(s.element("Lever").Enabled());
    EXPECT_EQ(s.focused(), &s.element("Pin"));
    // Dead again: nothing left to go back by.
    EXPECT_EQ(press(Key::Tab), "Pin");
    EXPECT_STREQ(pressKey(s, Key::Escape).row->name, "EscapeOnTheStartPage");
}

}  // namespace

namespace {

// A view of 100 pixels now at 50 (showing 50 to 150), and spans to bring into it.
TEST(Keys, AViewScrollsNoMoreThanItMustToShowTheRing) {
    struct Case {
        const char* name;
        int start, length, expected;
    };
    const Case cases[] = {
        {"already in view", 60, 20, 50},
        {"before the view: its start at the view's start", 10, 20, 10},
        {"after the view: its end at the view's end", 170, 20, 90},
        {"reaching past the end", 140, 20, 60},
        {"longer than the view: its beginning", 120, 130, 120},
        {"longer than the view, begun before it", 20, 200, 20},
    };
    for (const Case& c : cases) EXPECT_EQ(scrolledToShow(c.start, c.length, 50, 100), c.expected) << c.name;
}

}  // namespace
