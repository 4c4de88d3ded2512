// The translation window and the phrasebook on the offscreen platform: where
// the translation goes, the context menu's entries in the screen's language,
// what the windows show, the search as the learner types, Enter's copy.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "lessons2/Program.h"
#include "runtime/qt/Phrasebook.h"
#include "runtime/qt/QtPlatform.h"
#include "runtime/qt/TranslationWindow.h"

using namespace kestu;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "phrase_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

struct PlaceCase {
    const char* name;
    QRect area;
    QPoint topLeft;
};

// A 440x300 window on a 1600x1000 screen.
const PlaceCase kPlaces[] = {
    {"RightWhenThereIsRoom", {100, 100, 400, 200}, {508, 100}},
    {"LeftWhenTheRightIsFull", {1200, 100, 300, 200}, {752, 100}},
    {"BelowWhenNeitherSideHasRoom", {300, 100, 1000, 300}, {300, 408}},
    {"AboveWhenBelowIsFull", {300, 600, 1000, 390}, {300, 292}},
    {"InsideTheScreenAtItsEdge", {100, 800, 400, 150}, {508, 700}},
    {"ACornerWhenThePictureFillsTheScreen", {0, 0, 1600, 1000}, {0, 0}},
};

class Beside : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Beside, TakesTheFirstSideWithRoom) {
    const QRect r = besideArea(GetParam().area, QSize(440, 300), QRect(0, 0, 1600, 1000));
    EXPECT_EQ(r.topLeft(), GetParam().topLeft);
    EXPECT_EQ(r.size(), QSize(440, 300));
}

INSTANTIATE_TEST_SUITE_P(Table, Beside, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        program = std::make_unique<Program>(platform, "lessons2", lessons2::pictures());
        lessons2::createScreens(*program);
    }
    void TearDown() override { platform.destroyWindows(); }

    Screen& screen(const char* cls) { return *program->find(cls); }
    Element& element(Screen& s, const char* name) {
        for (const auto& e : s.elements())
            if (e->name() == name) return *e;
        throw std::logic_error(name);
    }

    // Right-clicks the middle of an element; gives the menu's entries and, with
    // `choose`, triggers that one.
    std::vector<std::pair<QString, bool>> rightClick(Screen& s, Element& e, int choose = -1) {
        Canvas* canvas = platform.window(s)->canvas();
        const Rect r = e.paintedArea();
        const QPoint p(r.x + r.w / 2, r.y + r.h / 2);
        std::vector<std::pair<QString, bool>> entries;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions()) entries.push_back({a->text().section('\t', 0, 0), a->isEnabled()});
            if (choose >= 0) menu->actions().at(choose)->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, p, canvas->mapToGlobal(p));
        QApplication::sendEvent(canvas, &event);
        QApplication::processEvents();
        return entries;
    }

    TranslationWindow* translation() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<TranslationWindow*>(w); t && t->isVisible()) return t;
        return nullptr;
    }

    const Phrase& phrase(const char* en) {
        for (const Phrase& p : program->phrases().phrases)
            if (foldForSearch(p.en) == foldForSearch(en)) return p;
        throw std::logic_error(en);
    }

    QtPlatform platform;
    std::unique_ptr<Program> program;
};

// Section 8, its Russian and Uzbek screens: the payment letter's salutation.
TEST_F(Windows, TheContextMenuTranslatesAPictureInTheScreensLanguage) {
    const struct {
        const char* cls;
        const char* lang;
        const char* translation;
        const char* phrasebook;
    } screens[] = {{"TForm4", "ru", "Перевод", "Разговорник"}, {"TForm5", "uz", "Tarjima", "Soʻzlashgich"}};
    const Phrase& dear = phrase("Dear Mr Hart,");
    for (const auto& c : screens) {
        SCOPED_TRACE(c.cls);
        Screen& s = screen(c.cls);
        program->Show(s);
        Element& letter = element(s, "Image10");
        letter.Show();
        const auto entries = rightClick(s, letter, 1);
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[1], std::make_pair(QString::fromUtf8(c.translation), true));
        EXPECT_EQ(entries[2], std::make_pair(QString::fromUtf8(c.phrasebook), true));
        QApplication::processEvents();
        TranslationWindow* w = translation();
        ASSERT_NE(w, nullptr);
        // Plain text turns no-break spaces into spaces: compared as the search compares.
        const std::string text = foldForSearch(w->plainText().toStdString());
        EXPECT_NE(text.find(foldForSearch(dear.en)), std::string::npos) << text;
        EXPECT_NE(text.find(foldForSearch(dear.translation(c.lang))), std::string::npos) << text;
        EXPECT_EQ(text.find(foldForSearch(dear.translation(c.lang == std::string("ru") ? "uz" : "ru"))), std::string::npos);
        EXPECT_TRUE(w->windowTitle().startsWith(QString::fromUtf8(c.translation)));
        EXPECT_FALSE(w->isModal());
        w->close();
        QApplication::processEvents();
        program->Hide(s);
    }
}

// The letter buttons say "Письмо 1"...: nothing English to translate.
TEST_F(Windows, APictureWithoutEnglishHasNoTranslationToOffer) {
    Screen& s = screen("TForm4");
    program->Show(s);
    const auto entries = rightClick(s, element(s, "Image2"));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_FALSE(entries[1].second) << entries[1].first.toStdString();
    EXPECT_TRUE(entries[2].second);
    program->Hide(s);
}

TEST_F(Windows, ThePhrasebookSearchesAsOneTypesAndEnterCopiesTheEnglish) {
    Phrasebook& book = Phrasebook::open(*program, platform.window(program->mainScreen()), "ru");
    const PhraseSearch search(program->phrases().phrases);
    for (const char* q : {"", "dear", "DEAR MR\u00a0HART", "so'ramoqchi", "xyzzy"}) {
        SCOPED_TRACE(q);
        book.setQuery(QString::fromUtf8(q));
        const auto want = search.find(q);
        ASSERT_EQ(book.results()->count(), int(want.size()));
        for (int i = 0; i < book.results()->count(); ++i)
            EXPECT_TRUE(book.results()->item(i)->text().startsWith(
                QString::fromUtf8(program->phrases().phrases[want[i]].en) + QLatin1Char('\n')));
    }
    // Enter in the field copies the first result's English.
    book.setQuery(QStringLiteral("dear mr hart"));
    QApplication::clipboard()->clear();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(book.searchField(), &enter);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(phrase("Dear Mr Hart,").en));
    EXPECT_TRUE(book.isVisible()) << "Enter opened a section";
    // An entry of this program's section opens from the menu; one of lessons1 cannot.
    auto* open = book.findChild<QPushButton*>(QStringLiteral("OpenSection"));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isEnabled());
    book.setQuery(QStringLiteral("dear mr reid"));
    ASSERT_GT(book.results()->count(), 0);
    EXPECT_FALSE(open->isEnabled());
    book.close();
}

}  // namespace
