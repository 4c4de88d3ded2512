// Both programs' screens on the offscreen platform, as a screen reader and a
// copying learner meet them: each visible picture an accessible child of its
// canvas with its rectangle, role, texts and their languages; hidden ones
// absent; the texts under the pointer copied to the clipboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QPlainTextEdit>
#include <map>
#include <optional>
#include <set>

#include "lessons1/Program.h"
#include "lessons2/Program.h"
#include "menu/Unit1.h"
#include "runtime/core/PictureTexts.h"
#include "runtime/qt/QtPlatform.h"
#include "tests/support/FakePlatform.h"

using namespace kestu;

namespace {

struct Build {
    const char* name;
    std::span<const EmbeddedPicture> (*pictures)();
    void (*create)(Program&);
};

void PrintTo(const Build& b, std::ostream* os) { *os << b.name; }

const Build kBuilds[] = {
    {"lessons1", lessons1::pictures, lessons1::createScreens},
    {"lessons2", lessons2::pictures, lessons2::createScreens},
};

QApplication& app() {
    static int argc = 1;
    static char name[] = "accessibility_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

QRect paintedRect(const Element& e, const QWidget& canvas) {
    const Rect r = e.paintedArea();
    return QRect(r.x, r.y, r.w, r.h).intersected(canvas.rect());
}

// What a copy of the picture must give: the texts the picture tool wrote
// beside it (its manifest names the file), one block a paragraph, read here
// without the program's own reader.
std::string manifestText(const std::string& program, const EmbeddedPicture* picture) {
    static std::map<std::string, std::map<std::string, QString>> files;  // program, key: texts file
    auto& byKey = files[program];
    const QString dir = QStringLiteral(KESTU_PICTURES_DIR "/") + QString::fromStdString(program) + QLatin1Char('/');
    if (byKey.empty()) {
        QFile manifest(dir + QStringLiteral("manifest.json"));
        if (!manifest.open(QIODevice::ReadOnly)) return "(no manifest)";
        for (const QJsonValue p : QJsonDocument::fromJson(manifest.readAll())["pictures"].toArray())
            byKey[p["key"].toString().toStdString()] = p["textFile"].toString();
    }
    auto it = byKey.find(picture->key);
    if (it == byKey.end()) return "(not in the manifest)";
    QFile file(dir + it->second);
    if (!file.open(QIODevice::ReadOnly)) return "(no texts file)";
    std::string out;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int tab = line.indexOf('\t');
        if (tab < 0) continue;
        if (tab > 0 && !out.empty()) out += '\n';  // a new block
        else if (tab == 0) out += '\n';           // the block goes on
        out += line.mid(tab + 1).toStdString();
    }
    return out;
}

std::vector<std::string> languagesOf(QAccessibleInterface* child) {
    std::vector<std::string> out;
    QAccessibleTextInterface* text = child->textInterface();
    if (!text) return out;
    for (int offset = 0; offset < text->characterCount();) {
        int start = 0, end = 0;
        const QString attrs = text->attributes(offset, &start, &end);
        if (attrs.startsWith(QStringLiteral("language:"))) out.push_back(attrs.mid(9).chopped(1).toStdString());
        offset = std::max(end, offset + 1);
    }
    return out;
}

class Programs : public ::testing::TestWithParam<Build> {
protected:
    void SetUp() override {
        app();
        program = std::make_unique<Program>(platform, GetParam().name, GetParam().pictures());
        GetParam().create(*program);
    }
    void TearDown() override { platform.destroyWindows(); }

    // Checks a canvas's children against its screen's visible elements.
    void expectTree(Screen& screen) {
        Canvas* canvas = platform.window(screen)->canvas();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(canvas);
        ASSERT_NE(iface, nullptr);
        std::vector<const Element*> visible;
        for (const auto& e : screen.elements())
            if (e->Visible()) visible.push_back(e.get());
        const int widgets = canvas->memo() && !canvas->memo()->isHidden() ? 1 : 0;
        ASSERT_EQ(iface->childCount(), int(visible.size()) + widgets) << screen.table().cls;
        for (std::size_t i = 0; i < visible.size(); ++i) {
            const Element& e = *visible[i];
            SCOPED_TRACE(std::string(screen.table().cls) + "." + std::string(e.name()));
            QAccessibleInterface* child = iface->child(int(i));
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(iface->indexOfChild(child), int(i));
            EXPECT_EQ(child->parent(), iface);
            const QRect r = paintedRect(e, *canvas);
            EXPECT_EQ(child->rect(), QRect(canvas->mapToGlobal(r.topLeft()), r.size()));
            const auto blocks = pictureTexts(e.picture().embedded());
            const QAccessible::Role role = (e.table().events & OnClick) ? QAccessible::Button
                                           : blocks.empty()             ? QAccessible::Graphic
                                                                        : QAccessible::StaticText;
            EXPECT_EQ(child->role(), role);
            std::vector<std::string> langs;
            for (const auto& b : blocks) langs.push_back(b.lang);
            EXPECT_EQ(languagesOf(child), langs);
            if (!blocks.empty()) {
                EXPECT_EQ(child->text(QAccessible::Name).toStdString(), blocks.front().text);
                std::string rest;
                for (std::size_t k = 1; k < blocks.size(); ++k) rest += (k > 1 ? "\n" : "") + blocks[k].text;
                EXPECT_EQ(child->text(QAccessible::Description).toStdString(), rest);
            }
        }
        if (widgets) {
            EXPECT_EQ(iface->child(int(visible.size()))->object(), static_cast<QObject*>(canvas->memo()))
                << "Qt's own text box";
        }
    }

    QtPlatform platform;
    std::unique_ptr<Program> program;
};

// Every picture's texts: blocks in the course's three languages, none empty,
// and each screen has text to read.
TEST_P(Programs, EveryScreenHasTextsTaggedWithTheirLanguages) {
    for (const EmbeddedPicture& p : GetParam().pictures()) {
        ASSERT_NE(p.texts, nullptr) << p.key;
        for (const TextBlock& b : pictureTexts(&p)) {
            EXPECT_TRUE(b.lang == "en" || b.lang == "ru" || b.lang == "uz") << p.key << ": " << b.lang;
            EXPECT_FALSE(b.text.empty()) << p.key;
        }
        EXPECT_TRUE(p.data2x && p.size2x > 0) << p.key << " has a 2x drawing";
    }
    for (const auto& s : program->screens()) {
        bool any = false;
        for (const auto& e : s->elements()) any = any || !pictureTexts(e->picture().embedded()).empty();
        EXPECT_TRUE(any) << s->table().cls;
    }
}

// Each screen's tree as it starts, and as every element in turn shows and
// hides again: the tree follows, and the copy under the pointer takes the
// topmost picture with text.
TEST_P(Programs, TheTreeFollowsShowsAndHidesOnEveryScreen) {
    for (const auto& s : program->screens()) {
        expectTree(*s);
        Canvas* canvas = platform.window(*s)->canvas();
        for (const auto& e : s->elements()) {
            const bool was = e->Visible();
            if (was) e->Hide();
            else e->Show();
            expectTree(*s);
            if (!e->Visible()) {
                e->Show();
            }
            // Shown now: the copy at its middle takes it, or a picture with text above it.
            const Rect& r = e->rect();
            const Rect painted = e->paintedArea();
            const int x = r.x + painted.w / 2, y = r.y + painted.h / 2;
            const Element* at = canvas->textElementAt(x, y);
            const bool hasText = !pictureTexts(e->picture().embedded()).empty();
            const bool underMemo = canvas->memo() && !canvas->memo()->isHidden() && canvas->memo()->geometry().contains(x, y);
            if (!hasText) {
                EXPECT_NE(at, e.get()) << s->table().cls << "." << e->name();
            } else if (canvas->rect().contains(x, y) && !underMemo) {
                // It, or a picture with text stacked above it.
                ASSERT_NE(at, nullptr) << s->table().cls << "." << e->name();
                bool above = false;
                for (const auto& o : s->elements()) {
                    if (o.get() == e.get()) above = true;
                    if (o.get() == at) {
                        EXPECT_TRUE(above) << s->table().cls << "." << e->name();
                    }
                }
            }
            if (at) {
                canvas->copyTexts(*at);
                EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
                          manifestText(GetParam().name, at->picture().embedded()));
            }
            if (!was) e->Hide();
        }
        expectTree(*s);
    }
}

// Focusable to a screen reader is what the keys reach: the screen's stops,
// each shown element in turn, never a picture the hand cursor alone marks
// (covered, or under a text box) nor one the keys cannot land on.
TEST_P(Programs, FocusableIsAFocusStop) {
    int hands = 0;  // elements with the hand cursor that are no stop where they are checked
    for (const auto& s : program->screens()) {
        Canvas* canvas = platform.window(*s)->canvas();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(canvas);
        ASSERT_NE(iface, nullptr);
        for (const auto& shown : s->elements()) {
            const bool was = shown->Visible();
            shown->Show();
            const std::vector<Element*> stops = s->focusStops();
            int index = 0;
            for (const auto& o : s->elements()) {
                if (!o->Visible()) continue;
                SCOPED_TRACE(std::string(s->table().cls) + "." + std::string(o->name()));
                const bool stop = std::find(stops.begin(), stops.end(), o.get()) != stops.end();
                EXPECT_EQ(bool(iface->child(index)->state().focusable), stop);
                hands += o->cursor() == Cursor::Hand && !stop;
                ++index;
            }
            if (!was) shown->Hide();
        }
    }
    EXPECT_GT(hands, 0) << "no picture tells the hand cursor from a stop";
}

struct Snapshot {
    std::vector<bool> visible;
    std::vector<std::pair<std::string, int>> vars;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const Program& program) {
    Snapshot s;
    for (const auto& screen : program.screens()) {
        for (const auto& e : screen->elements()) s.visible.push_back(e->Visible());
        for (const auto& v : screen->vars()) s.vars.push_back({v.name, v.value});
    }
    return s;
}

// A right-click on every picture with text, each panel, page and letter
// shown in turn, as the learner gives it: the menu's first entry, in the
// screen's language (as the translation and phrasebook entries after it, not
// the picture's: a Russian picture on an Uzbek section is still copied in
// Uzbek), copies the texts of the topmost picture with text there; no element
// and no variable changes.
// The learner's right-click at a client point, the menu's first entry (the
// copy; the translation and the phrasebook follow it) chosen; gives the
// entry's caption (empty when no menu came).
QString rightClickCopy(Canvas* canvas, const QPoint& p) {
    QString caption;
    QTimer::singleShot(0, [&caption] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu->actions().isEmpty()) return;
        caption = menu->actions().front()->text();
        menu->setActiveAction(menu->actions().front());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
    const QPoint global = canvas->mapToGlobal(p);
    QMouseEvent press(QEvent::MouseButtonPress, p, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &press);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, p, global);
    QApplication::sendEvent(canvas, &menu);
    QMouseEvent release(QEvent::MouseButtonRelease, p, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &release);
    return caption;
}

TEST_P(Programs, ARightClickCopiesThePicturesTextsAndChangesNothing) {
    int copied = 0;
    for (const auto& s : program->screens()) {
        Canvas* canvas = platform.window(*s)->canvas();
        const std::string_view lang = s->language();  // each screen's own: EachScreenSaysItsLanguage
        for (const auto& e : s->elements()) {
            if (pictureTexts(e->picture().embedded()).empty()) continue;
            const bool hidden = !e->Visible();
            e->Show();
            const Rect& r = e->rect();
            const Rect painted = e->paintedArea();
            const QPoint p(r.x + painted.w / 2, r.y + painted.h / 2);
            const Element* at = canvas->textElementAt(p.x(), p.y());
            if (!at) {  // under the text box
                if (hidden) e->Hide();
                continue;
            }
            SCOPED_TRACE(std::string(s->table().cls) + "." + std::string(at->name()));
            QApplication::clipboard()->clear();
            const Snapshot before = snapshot(*program);
            const QString caption = rightClickCopy(canvas, p);
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), manifestText(GetParam().name, at->picture().embedded()));
            EXPECT_EQ(caption.toStdString(), lang == "uz" ? "Matndan nusxa olish" : "Копировать текст");
            EXPECT_TRUE(snapshot(*program) == before) << "the right button changed an element or a variable";
            EXPECT_EQ(s->routeState(), RouteState::Idle);
            if (hidden) e->Hide();
            ++copied;
        }
    }
    EXPECT_GT(copied, 0);
}

struct LanguageCase {
    const char* name;
    const Build* build;
    const char* cls;
    int menuMode;  // the main menu's page; -1 for a section
    const char* lang;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

// Each section in the language of the list that opens it; the main menu in
// the list it shows, Russian on its other pages.
const LanguageCase kLanguages[] = {
    {"Lessons1RulesInUzbek", &kBuilds[0], "TForm2", -1, "uz"},
    {"Lessons1RulesInRussian", &kBuilds[0], "TForm3", -1, "ru"},
    {"Lessons1ExpressionsInRussian", &kBuilds[0], "TForm4", -1, "ru"},
    {"Lessons1ApologyInUzbek", &kBuilds[0], "TForm13", -1, "uz"},
    {"Lessons2RequestInUzbek", &kBuilds[1], "TForm2", -1, "uz"},
    {"Lessons2EmailsInUzbekIsItem4", &kBuilds[1], "TForm8", -1, "uz"},
    {"Lessons2EmailsInRussianIsItem4", &kBuilds[1], "TForm9", -1, "ru"},
    {"Lessons2InformalEmailInUzbek", &kBuilds[1], "TForm11", -1, "uz"},
    {"Lessons2GreetingsInRussian", &kBuilds[1], "TForm12", -1, "ru"},
    {"MenuStartPage", &kBuilds[1], "TForm1", 0, "ru"},
    {"MenuUzbekList", &kBuilds[0], "TForm1", 4, "uz"},
    {"MenuRussianList", &kBuilds[0], "TForm1", 5, "ru"},
    {"MenuAboutPage", &kBuilds[1], "TForm1", 6, "ru"},
};

class ScreenLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ScreenLanguage, EachScreenSaysItsLanguage) {
    app();
    const LanguageCase& c = GetParam();
    kestu::testing::FakePlatform platform;
    Program program(platform, c.build->name, c.build->pictures());
    c.build->create(program);
    const std::uint8_t before = menu::MenuMode;
    if (c.menuMode >= 0) menu::MenuMode = static_cast<std::uint8_t>(c.menuMode);
    EXPECT_EQ(program.find(c.cls)->language(), c.lang);
    menu::MenuMode = before;
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenLanguage, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

// Either copy of the same program: click sounds counted, a section's modal
// run over as soon as it starts (the learner closing it at once).
class PressPlatform : public QtPlatform {
public:
    struct Sound : kestu::testing::SilentSound {
        SoundCode play(DeviceId) override {
            ++plays;
            return SoundOk;
        }
        int plays = 0;
    };
    SoundSystem& soundSystem() override { return sound; }
    void runModalLoop(Screen& screen) override { runs.push_back(screen.table().cls); }
    // The process's event loops must go on for the tests after this one.
    void quit() override {}
    Sound sound;
    std::vector<std::string> runs;
};

// Logs every element's pointer handlers as they run, each still run.
void logHandlers(Program& program, std::vector<std::string>& log) {
    for (const auto& s : program.screens())
        for (const auto& e : s->elements()) {
            const std::string name = std::string(s->table().cls) + "." + std::string(e->name());
            if (e->OnClick)
                e->OnClick = [&log, name, handler = e->OnClick] {
                    log.push_back(name + " click");
                    handler();
                };
            if (e->OnMouseMove)
                e->OnMouseMove = [&log, name, handler = e->OnMouseMove] {
                    log.push_back(name + " move");
                    handler();
                };
        }
}

// A point where the element is the pointer target, scanned as a learner would find one.
std::optional<QPoint> targetPoint(const Screen& s, const Element& e) {
    const Rect& r = e.rect();
    for (int y = std::max(r.y, 0); y < std::min(r.bottom(), s.clientHeight()); y += 2)
        for (int x = std::max(r.x, 0); x < std::min(r.right(), s.clientWidth()); x += 2)
            if (s.target(x, y) == &e) return QPoint(x, y);
    return std::nullopt;
}

// Every element of every screen, each shown in turn: an element with a click
// handler offers the one press action, and pressing it does what the
// learner's left click on it does: that element's click and nothing else (no
// mouse-move, no other element), the pointer free again afterwards, its click
// sound and its section opened; where no point of it is the pointer target
// (covered, disabled), nothing, as the learner cannot click it either. An
// element without a click handler offers no action.
TEST_P(Programs, ThePressActionIsTheLearnersLeftClick) {
    std::unique_ptr<PressPlatform> pa;
    std::unique_ptr<Program> a;
    std::vector<std::string> log, boxes;
    int pressed = 0, plays = 0;
    std::set<std::string> opened;
    // A fresh program after a click that ended the last one.
    auto fresh = [&] {
        if (pa) {
            plays += pa->sound.plays;
            pa->destroyWindows();
        }
        a.reset();
        pa = std::make_unique<PressPlatform>();
        pa->onErrorBox = [&](const std::string&, const std::string& text) { boxes.push_back(text); };
        a = std::make_unique<Program>(*pa, GetParam().name, GetParam().pictures());
        GetParam().create(*a);
        logHandlers(*a, log);
    };
    fresh();
    for (std::size_t i = 0; i < a->screens().size(); ++i) {
        for (std::size_t j = 0; j < a->screens()[i]->elements().size(); ++j) {
            if (a->ending()) fresh();
            Screen& sa = *a->screens()[i];
            Element& ea = *sa.elements()[j];
            Canvas* canvas = pa->window(sa)->canvas();
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(canvas);
            ASSERT_NE(iface, nullptr);
            const std::string name = std::string(sa.table().cls) + "." + std::string(ea.name());
            SCOPED_TRACE(name);
            ea.Show();
            // The child at this element's place among the visible elements.
            int index = 0;
            for (const auto& e : sa.elements()) {
                if (e.get() == &ea) break;
                if (e->Visible()) ++index;
            }
            QAccessibleInterface* child = iface->child(index);
            ASSERT_NE(child, nullptr);
            ASSERT_EQ(child->rect(), QRect(canvas->mapToGlobal(paintedRect(ea, *canvas).topLeft()),
                                           paintedRect(ea, *canvas).size()));
            QAccessibleActionInterface* action = child->actionInterface();
            if (!(ea.table().events & OnClick)) {
                EXPECT_TRUE(action == nullptr || action->actionNames().isEmpty());
                continue;
            }
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            const std::optional<QPoint> p = targetPoint(sa, ea);
            const std::vector<std::string> click =
                p ? std::vector<std::string>{name + " click"} : std::vector<std::string>{};
            // The press, then the learner's click from the state it left.
            const int before = pa->sound.plays;
            const std::size_t runs = pa->runs.size(), errors = boxes.size();
            log.clear();
            action->doAction(QAccessibleActionInterface::pressAction());
            QCoreApplication::processEvents();
            EXPECT_EQ(log, click) << "its click alone, where the learner could click it";
            EXPECT_EQ(sa.routeState(), RouteState::Idle);
            EXPECT_EQ(sa.captured(), nullptr);
            EXPECT_EQ(boxes.size(), errors);
            const int pressPlays = pa->sound.plays - before;
            const std::size_t pressRuns = pa->runs.size() - runs;
            for (std::size_t r = runs; r < pa->runs.size(); ++r) opened.insert(pa->runs[r]);
            if (!p) continue;
            ++pressed;
            if (a->ending()) continue;
            ea.Show();
            const std::optional<QPoint> q = targetPoint(sa, ea);
            if (!q) continue;  // its own click covered it
            log.clear();
            sa.pointerPress(Button::Left, q->x(), q->y());
            sa.pointerRelease(Button::Left, q->x(), q->y());
            EXPECT_EQ(log, click);
            EXPECT_EQ(pa->sound.plays - before - pressPlays, pressPlays)
                << "the click sound as for the learner's click";
            EXPECT_EQ(pa->runs.size() - runs - pressRuns, pressRuns) << "a section opened as by the learner's click";
        }
    }
    plays += pa->sound.plays;
    pa->destroyWindows();
    EXPECT_GT(pressed, 0);
    EXPECT_GT(plays, 0) << "the main menu's clicks sound";
    EXPECT_FALSE(opened.empty()) << "a menu item's press opens its section";
}

// A disabled button: no point of it is the pointer target, so its press,
// like the learner's click, does nothing.
TEST_P(Programs, ADisabledButtonPressesNothing) {
    PressPlatform pa;
    Program a(pa, GetParam().name, GetParam().pictures());
    GetParam().create(a);
    std::vector<std::string> log;
    logHandlers(a, log);
    int checked = 0;
    for (const auto& s : a.screens()) {
        Canvas* canvas = pa.window(*s)->canvas();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(canvas);
        for (const auto& e : s->elements()) {
            if (!(e->table().events & OnClick)) continue;
            SCOPED_TRACE(std::string(s->table().cls) + "." + std::string(e->name()));
            e->Show();
            int index = 0;
            for (const auto& o : s->elements()) {
                if (o.get() == e.get()) break;
                if (o->Visible()) ++index;
            }
            QAccessibleActionInterface* action = iface->child(index)->actionInterface();
            ASSERT_NE(action, nullptr);
            log.clear();
            e->Disable();
            action->doAction(QAccessibleActionInterface::pressAction());
            QCoreApplication::processEvents();
            e->Enable();
            EXPECT_TRUE(log.empty()) << "disabled";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    pa.destroyWindows();
}

// The learner's own press comes first: a screen reader's press while the
// learner holds the button does nothing, and the learner's click still lands.
TEST_P(Programs, APressNeverRunsInsideTheLearnersOwnPress) {
    PressPlatform pa;
    Program a(pa, GetParam().name, GetParam().pictures());
    GetParam().create(a);
    std::vector<std::string> log;
    logHandlers(a, log);
    Screen& menu = a.mainScreen();
    Canvas* canvas = pa.window(menu)->canvas();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(canvas);
    int checked = 0;
    for (const auto& e : menu.elements()) {
        if (!(e->table().events & OnClick)) continue;
        SCOPED_TRACE(std::string(e->name()));
        const bool was = e->Visible();
        e->Show();  // a twin, as the pointer over its normal picture shows it
        int index = 0;
        for (const auto& o : menu.elements()) {
            if (o.get() == e.get()) break;
            if (o->Visible()) ++index;
        }
        const std::optional<Point> p = menu.pressPoint(*e);
        if (p) {
            QAccessibleActionInterface* action = iface->child(index)->actionInterface();
            ASSERT_NE(action, nullptr);
            menu.pointerPress(Button::Left, p->x, p->y);
            log.clear();
            action->doAction(QAccessibleActionInterface::pressAction());
            QCoreApplication::processEvents();
            EXPECT_TRUE(log.empty()) << "pressed inside the learner's press";
            EXPECT_EQ(menu.captured(), e.get()) << "the learner's capture holds";
            // Released off the element: no click.
            menu.pointerRelease(Button::Left, -1, -1);
            EXPECT_TRUE(log.empty());
            ++checked;
        }
        if (!was) e->Hide();
    }
    EXPECT_GT(checked, 0);
    pa.destroyWindows();
}

// Every picture that holds text, on every screen, as the topmost picture
// where it lies (whatever covers it hidden for the while, as its page or
// panel would be on top): the copy gives exactly its own texts, never
// empty, and the right button changes no element or variable.
TEST_P(Programs, EveryPictureWithTextCopiesExactlyItsOwnTexts) {
    for (const auto& s : program->screens()) {
        Canvas* canvas = platform.window(*s)->canvas();
        std::vector<bool> was;
        for (const auto& e : s->elements()) was.push_back(e->Visible());
        for (const auto& e : s->elements()) {
            const auto blocks = pictureTexts(e->picture().embedded());
            if (blocks.empty()) continue;
            SCOPED_TRACE(std::string(s->table().cls) + "." + std::string(e->name()));
            e->Show();
            const QRect painted = paintedRect(*e, *canvas);
            ASSERT_FALSE(painted.isEmpty());
            bool above = false;
            for (const auto& o : s->elements()) {
                if (o.get() == e.get()) above = true;
                else if (above && painted.intersects(QRect(o->rect().x, o->rect().y, o->rect().w, o->rect().h)))
                    o->Hide();
            }
            // The text box has its own copy; a point of the picture beside it.
            QPoint p = painted.center();
            if (canvas->memo() && !canvas->memo()->isHidden()) {
                const QRect memo = canvas->memo()->geometry();
                for (int y = painted.top(); y <= painted.bottom() && memo.contains(p); y += 4)
                    for (int x = painted.left(); x <= painted.right() && memo.contains(p); x += 4)
                        if (!memo.contains(x, y)) p = QPoint(x, y);
            }
            ASSERT_EQ(canvas->textElementAt(p.x(), p.y()), e.get());
            QApplication::clipboard()->clear();
            const Snapshot before = snapshot(*program);
            EXPECT_FALSE(rightClickCopy(canvas, p).isEmpty()) << "the menu came";
            EXPECT_FALSE(plainText(blocks).empty());
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), manifestText(GetParam().name, e->picture().embedded()));
            EXPECT_TRUE(snapshot(*program) == before) << "the right button changed an element or a variable";
            EXPECT_EQ(s->routeState(), RouteState::Idle);
            for (std::size_t i = 0; i < s->elements().size(); ++i)
                if (was[i]) s->elements()[i]->Show();
                else s->elements()[i]->Hide();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Both, Programs, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
