// The translation window and the phrasebook on the offscreen platform: the
// context menu's entries in the screen's language, what the windows show and
// in which order, where they go, the search as the learner types, Enter's copy.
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
#include <QScreen>
#include <QTimer>

#include "lessons2/Program.h"
#include "runtime/core/Placement.h"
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
    Phrasebook& book = Phrasebook::open(*program, platform.window(program->mainScreen()), "ru", QRect());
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

// Section 8's payment letter, from its own context menu: the translation and
// the phrasebook open beside it, not over it, on the offscreen platform's
// screen, where the window's left part leaves them room.
TEST_F(Windows, BothWindowsKeepOffTheLetterTheyAreAbout) {
    Screen& s = screen("TForm4");
    program->Show(s);
    Element& letter = element(s, "Image10");
    letter.Show();
    Canvas* canvas = platform.window(s)->canvas();
    const Rect r = letter.paintedArea();
    const QRect onScreen = QRect(canvas->mapToGlobal(QPoint(r.x, r.y)), QSize(r.w, r.h)) &
                           QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_FALSE(onScreen.isEmpty());
    rightClick(s, letter, 1);
    QApplication::processEvents();
    TranslationWindow* w = translation();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->frameGeometry().intersects(onScreen)) << "the translation covers the letter";
    w->close();
    QApplication::processEvents();
    rightClick(s, letter, 2);
    QApplication::processEvents();
    QWidget* book = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (dynamic_cast<Phrasebook*>(t) && t->isVisible()) book = t;
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->frameGeometry().intersects(onScreen)) << "the phrasebook covers the letter";
    book->close();
    QApplication::processEvents();
    program->Hide(s);
}

struct ColumnCase {
    const char* name;
    const char* cls;
    const char* lang;
};

// The payment letter of section 8 in both languages.
const ColumnCase kColumns[] = {{"Russian", "TForm4", "ru"}, {"Uzbek", "TForm5", "uz"}};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class Columns : public Windows, public ::testing::WithParamInterface<ColumnCase> {};

// Each English line first, its translation in the screen's language right
// under it: never the other way round, in either language.
TEST_P(Columns, TheEnglishComesFirstThenItsTranslation) {
    const ColumnCase& c = GetParam();
    Screen& s = screen(c.cls);
    program->Show(s);
    Element& letter = element(s, "Image10");
    letter.Show();
    rightClick(s, letter, 1);
    QApplication::processEvents();
    TranslationWindow* w = translation();
    ASSERT_NE(w, nullptr);
    const std::string text = foldForSearch(w->plainText().toStdString());
    const Phrase& dear = phrase("Dear Mr Hart,");
    EXPECT_NE(text.find(foldForSearch(dear.en) + " " + foldForSearch(dear.translation(c.lang))), std::string::npos)
        << text;
    w->close();
    QApplication::processEvents();
    program->Hide(s);
}

INSTANTIATE_TEST_SUITE_P(Rows, Columns, ::testing::ValuesIn(kColumns),
                         [](const auto& info) { return std::string(info.param.name); });

struct BookPlaceCase {
    const char* name;
    QRect reading;  // on the offscreen platform's 800x800 screen, for a phrasebook of about 560x520
    Side side;
};

const BookPlaceCase kBookPlaces[] = {
    {"RightOfWhatTheLearnerReads", {0, 0, 200, 150}, Side::Right},
    {"LeftOfIt", {600, 40, 200, 150}, Side::Left},
    {"BelowAWideStrip", {100, 0, 700, 60}, Side::Below},
};

// Where the frame's corner goes on that side, kBesideGap away.
QPoint besideCorner(const QRect& reading, Side side, const QSize& frame) {
    const int gap = kBesideGap;
    switch (side) {
    case Side::Right: return {reading.right() + 1 + gap, reading.top()};
    case Side::Left: return {reading.left() - gap - frame.width(), reading.top()};
    case Side::Below: return {reading.left(), reading.bottom() + 1 + gap};
    default: return {reading.left(), reading.top() - gap - frame.height()};
    }
}

void PrintTo(const BookPlaceCase& c, std::ostream* os) { *os << c.name; }

class BookPlace : public Windows, public ::testing::WithParamInterface<BookPlaceCase> {};

// Beside what the learner reads, never over it, and inside the screen.
TEST_P(BookPlace, ThePhrasebookOpensBesideWhatTheLearnerReads) {
    const BookPlaceCase& c = GetParam();
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    Phrasebook& book = Phrasebook::open(*program, platform.window(program->mainScreen()), "ru", c.reading);
    QApplication::processEvents();
    const QPoint corner = besideCorner(c.reading, c.side, book.frameGeometry().size());
    EXPECT_EQ(book.frameGeometry().topLeft(), corner);
    EXPECT_FALSE(book.frameGeometry().intersects(c.reading));
    EXPECT_TRUE(QRect(0, 0, 800, 800).contains(book.frameGeometry()));
    // Opened again: where the learner moved it, unless that is over what they read.
    const QPoint moved = corner + QPoint(0, corner.y() > 0 ? -1 : 1);
    book.move(moved);
    Phrasebook::open(*program, platform.window(program->mainScreen()), "ru", c.reading);
    EXPECT_EQ(book.frameGeometry().topLeft(), moved);
    book.move(c.reading.topLeft());
    Phrasebook::open(*program, platform.window(program->mainScreen()), "ru", c.reading);
    EXPECT_EQ(book.frameGeometry().topLeft(), corner);
    book.close();
    QApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Rows, BookPlace, ::testing::ValuesIn(kBookPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
