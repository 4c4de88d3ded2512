// Both programs' screens on the offscreen platform, as a screen reader and a
// copying learner meet them: each visible picture an accessible child of its
// canvas with its rectangle, role, texts and their languages; hidden ones
// absent; the texts under the pointer copied to the clipboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QPlainTextEdit>
#include <set>

#include "lessons1/Program.h"
#include "lessons2/Program.h"
#include "runtime/core/PictureTexts.h"
#include "runtime/qt/QtPlatform.h"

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
    const Rect& r = e.rect();
    return QRect(r.x, r.y, r.w, r.h)
        .intersected(QRect(r.x, r.y, e.picture().width(), e.picture().height()))
        .intersected(canvas.rect());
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
            const int x = r.x + std::min(r.w, e->picture().width()) / 2, y = r.y + std::min(r.h, e->picture().height()) / 2;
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
                          plainText(pictureTexts(at->picture().embedded())));
            }
            if (!was) e->Hide();
        }
        expectTree(*s);
    }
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
// shown in turn, as the learner gives it: the
// menu's one entry, in the screen's language, copies the texts of the
// topmost picture with text there; no element and no variable changes.
TEST_P(Programs, ARightClickCopiesThePicturesTextsAndChangesNothing) {
    int copied = 0;
    for (const auto& s : program->screens()) {
        Canvas* canvas = platform.window(*s)->canvas();
        std::string screenLang = "en";
        for (const auto& e : s->elements())
            if (screenLang == "en") screenLang = learnerLanguage(pictureTexts(e->picture().embedded()));
        for (const auto& e : s->elements()) {
            if (pictureTexts(e->picture().embedded()).empty()) continue;
            const bool hidden = !e->Visible();
            e->Show();
            const Rect& r = e->rect();
            const QPoint p(r.x + std::min(r.w, e->picture().width()) / 2, r.y + std::min(r.h, e->picture().height()) / 2);
            const Element* at = canvas->textElementAt(p.x(), p.y());
            if (!at) {  // under the text box
                if (hidden) e->Hide();
                continue;
            }
            SCOPED_TRACE(std::string(s->table().cls) + "." + std::string(at->name()));
            QApplication::clipboard()->clear();
            const Snapshot before = snapshot(*program);
            QString caption;
            QTimer::singleShot(0, [&caption] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) return;
                ASSERT_EQ(menu->actions().size(), 1);
                caption = menu->actions().front()->text();
                // As the learner chooses it: the entry made active, then Return.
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
            const auto blocks = pictureTexts(at->picture().embedded());
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), plainText(blocks));
            std::string lang = learnerLanguage(blocks);
            if (lang == "en") lang = screenLang;
            const char* expected = lang == "ru" ? "Копировать текст" : lang == "uz" ? "Matndan nusxa olish" : "Copy text";
            EXPECT_EQ(caption.toStdString(), expected);
            EXPECT_TRUE(snapshot(*program) == before) << "the right button changed an element or a variable";
            EXPECT_EQ(s->routeState(), RouteState::Idle);
            if (hidden) e->Hide();
            ++copied;
        }
    }
    EXPECT_GT(copied, 0);
}

INSTANTIATE_TEST_SUITE_P(Both, Programs, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
