// Both programs built on a window system without windows: start-up checks of
// the registry and the bindings, and a second program in the same process.
#include <gtest/gtest.h>

#include "lessons1/Program.h"
#include "lessons1/Units.h"
#include "lessons2/Program.h"
#include "lessons2/Units.h"
#include "menu/CreateScreens.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TestPictures.h"

using namespace kestu;
using namespace kestu::testing;

namespace {

// Builds the two programs, and small made-up screens, on a fake platform and checks what must hold
// once start-up is done. A table of function pointers lets one parameterised test run the same
// steps for either program: build, click, destroy, build again, with the units' global pointers
// compared against the screens the program holds. The registry tests compare menu items with
// screens, first on an edited copy of the launch rows and then on a built menu. The last test adds
// a screen whose bindings differ from its table by one event at a time and compares the error
// text.
struct Build;
void PrintTo(const Build& b, std::ostream* os);

struct Build {
    const char* name;
    std::span<const EmbeddedPicture> (*pictures)();
    void (*create)(Program&);
    // A function rather than a stored list, because the pointers change: they are set while a
    // program lives and null after it, so each check has to read them afresh.
    std::vector<Screen*> (*instances)();  // the units' FormN pointers
};

// The order counts: the test compares this list as a whole with the program's screens in creation
// order.
std::vector<Screen*> lessons1Instances() {
    using namespace lessons1;
    return {menu::Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10, Form11, Form12, Form13};
}
std::vector<Screen*> lessons2Instances() {
    using namespace lessons2;
    return {menu::Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10, Form11, Form12, Form13};
}

void PrintTo(const Build& b, std::ostream* os) { *os << b.name; }

const Build kBuilds[] = {
    {"lessons1", lessons1::pictures, lessons1::createScreens, lessons1Instances},
    {"lessons2", lessons2::pictures, lessons2::createScreens, lessons2Instances},
};

bool anyVariableSet(const Program& program) {
    for (const auto& s : program.screens())
        for (const auto& v : s->vars())
            if (v.value != 0) return true;
    return false;
}

// Clicks every clickable element of every section screen, in table order, so
// that the screens' unit variables move away from their start values; true if
// some variable was set after some click.
bool clickEverything(Program& program) {
    bool moved = false;
    for (const auto& s : program.screens()) {
        if (s.get() == &program.mainScreen()) continue;
        for (const auto& e : s->elements())
            if (e->OnClick) {
                program.dispatch(e->OnClick);
                // Looked at after every click, since a later click may set a variable back to 0
                // and hide that it ever moved.
                moved = moved || anyVariableSet(program);
            }
    }
    return moved;
}

}  // namespace

class SecondProgram : public ::testing::TestWithParam<Build> {};

TEST_P(SecondProgram, StartsFromFreshUnitVariablesAndInstances) {
    const Build& b = GetParam();
    // Declared outside the inner block, so it outlives the first program and then serves the
    // second.
    FakePlatform platform;
    {
        Program first(platform, b.name, b.pictures());
        b.create(first);
        const bool moved = clickEverything(first);
        // Without this, the zeros found in the second program would prove nothing.
        EXPECT_TRUE(moved) << "the clicks never reached a variable";
        std::vector<Screen*> made;
        for (const auto& s : first.screens()) made.push_back(s.get());
        EXPECT_EQ(b.instances(), made);
    }
    // The first program has ended with its block; a pointer still set here would point at a
    // destroyed screen.
    for (Screen* s : b.instances()) EXPECT_EQ(s, nullptr) << "an instance outlived its program";
    Program second(platform, b.name, b.pictures());
    b.create(second);
    for (const auto& s : second.screens())
        for (const auto& v : s->vars()) EXPECT_EQ(v.value, 0) << s->table().cls << " " << v.name;
}

INSTANTIATE_TEST_SUITE_P(Programs, SecondProgram, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return std::string(info.param.name); });

// A registry with a screen's row missing, or two rows on one menu item, is
// refused at start with the list and the item named.
TEST(Registry, EveryMenuItemOpensExactlyOneScreen) {
    constexpr auto& tables = lessons1::Screens::tables;
    // A copy, so that rows can be spoiled; index 5 is TForm6 because TForm1 sits at 0.
    auto launches = lessons1::Screens::launches;
    EXPECT_EQ(menu::launchProblem("lessons1", tables, launches), "");
    launches[5] = {};  // TForm6, Russian item 3, deleted
    EXPECT_EQ(menu::launchProblem("lessons1", tables, launches),
              "lessons1: item 3 of the Russian list opens no screen");
    // TForm2 already has this item, so two rows now claim it, and the message must name both.
    launches[5] = menu::uzbekItem(1);
    EXPECT_EQ(menu::launchProblem("lessons1", tables, launches),
              "lessons1: item 1 of the Uzbek list opens several screens (TForm2, TForm6)");
}

TEST(Registry, TheLaunchTableComesFromTheRows) {
    FakePlatform platform;
    Program program(platform, "lessons2", lessons2::pictures());
    lessons2::createScreens(program);
    const auto& launch = static_cast<const menu::TForm1&>(program.mainScreen()).launchTable();
    for (std::size_t i = 0; i < program.screens().size(); ++i) {
        // Launch rows, tables and created screens run in parallel: index i means the same screen
        // in all three.
        const menu::Launch l = lessons2::Screens::launches[i];
        Screen* s = program.screens()[i].get();
        EXPECT_EQ(s->table().cls, std::string(lessons2::Screens::tables[i]->cls));
        // Items count from 1 and 0 means none, so item 3 is slot 2; without the test, 0 would
        // index before the start.
        if (l.uzbek) {
            EXPECT_EQ(launch.uzbek[l.uzbek - 1], s);
        }
        if (l.russian) {
            EXPECT_EQ(launch.russian[l.russian - 1], s);
        }
    }
}

// Handlers that disagree with the table stop the start, naming screen and element.
namespace {
constexpr ElementRow kRows[] = {
    {"Image1", {0, 0, 10, 10}, 10, 10, "p", true, true, true, Cursor::Arrow, OnMouseMove},
    {"Image2", {0, 0, 10, 10}, 10, 10, "p", false, true, true, Cursor::Arrow, NoEvents},
};
// The two flags before the rows say whether OnClose and OnActivate are listed: here close is,
// activate is not.
constexpr ScreenTable kChecked{"TForm7", "Form7", "Checked", 0, 0, WindowKind::Tool, 10, 10, 0, 0, true, false,
                               kRows, {}};
constexpr ScreenTable kMissingPicture{"TForm8", "Form8", "Missing", 0, 0, WindowKind::Tool, 10, 10, 0, 0, false,
                                      false, kRows, {}};

// With None the bindings match kChecked exactly; each other fault leaves out or adds a single one,
// so only one message can result.
class Bound : public Screen {
public:
    enum Fault { None, ExtraClick, MissingMove, MissingClose, ExtraActivate };
    Bound(Program& p, const ScreenTable& t, Fault fault) : Screen(p, t) {
        if (fault != MissingMove) bindMouseMove(element("Image1"), &Bound::Nothing);
        if (fault == ExtraClick) bindClick(element("Image2"), &Bound::Nothing);
        if (fault != MissingClose) bindClose(&Bound::Nothing);
        if (fault == ExtraActivate) bindActivate(&Bound::Nothing);
    }
    void Nothing() {}
};
}  // namespace

TEST(Bindings, DisagreementWithTheTableStopsTheStart) {
    PictureSet pics;
    // Has the name and size the rows ask for, so only the bindings can be at fault.
    pics.add("p", 10, 10, 0x808080);
    const auto sorted = pics.sorted();
    const std::pair<Bound::Fault, const char*> cases[] = {
        {Bound::None, ""},
        {Bound::ExtraClick, "TForm7.Image2: OnClick is bound but the table lists no such event"},
        {Bound::MissingMove, "TForm7.Image1: OnMouseMove is listed in the table but no handler is bound"},
        {Bound::MissingClose, "TForm7: OnClose is listed in the table but no handler is bound"},
        {Bound::ExtraActivate, "TForm7: OnActivate is bound but the table lists no such event"},
    };
    for (const auto& [fault, message] : cases) {
        // A new program for each case, so the screen count below belongs to that case alone.
        FakePlatform platform;
        Program program(platform, "test", sorted);
        std::string got;
        try {
            program.add<Bound>(kChecked, fault);
        } catch (const std::logic_error& e) {
            got = e.what();
        }
        EXPECT_EQ(got, message);
        // A refused screen must not stay in the program: 1 screen without an error, 0 with one.
        EXPECT_EQ(program.screens().size(), got.empty() ? 1u : 0u);
    }
    FakePlatform platform;
    Program empty(platform, "test", {});
    try {
        // This table lists no OnClose though None binds it, so the expected text also shows that
        // pictures are checked before bindings.
        empty.add<Bound>(kMissingPicture, Bound::None);
        ADD_FAILURE() << "a missing picture was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "TForm8.Image1: picture \"p\" is not embedded in the program");
    }
}
