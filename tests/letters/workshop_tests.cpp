// The workshop's window on a window system without windows: a template
// opens, typing runs the checker, a click on a finding fixes it, a phrase goes
// in at the cursor, and the title follows what is saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "letters/Autosave.h"
#include "letters/LetterFile.h"
#include "letters/Parts.h"
#include "letters/Templates.h"
#include "letters/TextForm.h"
#include "letters/Workshop.h"

using namespace kestu;
using namespace kestu::letters;

namespace {

// Runs the event loop until `holds` or the deadline; whether it held. For
// ASSERT_TRUE/EXPECT_TRUE: a QtTest macro here would fail without failing
// the test.
bool waitUntil(const std::function<bool()>& holds, int ms = 5000) {
    // The condition is tried before the deadline is looked at, so something that came true during
    // the last wait still counts. Between tries events are handled for up to 20 ms, and the short
    // sleep keeps the loop from using a whole processor.
    QDeadlineTimer deadline(ms);
    while (!holds()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Objects given to deleteLater are not necessarily destroyed by processEvents when no
        // event loop is running, so their deletion is delivered by hand. Otherwise a closed box
        // could still be found among the window's children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    return true;
}

// An empty file stands for a letter that was never saved; the kind is then what tells the learner
// which letter it was.
AutosaveOrigin originOf(std::string file, std::string kind) {
    AutosaveOrigin origin;
    origin.file = std::move(file);
    origin.kind = std::move(kind);
    return origin;
}

// A test gets a window of its own, but the application, the folder of copies and the settings are
// shared by the whole process. A test that depends on the learner's name or on the last letter
// must therefore set or clear it first, and one that leaves a copy behind must take it away.
class WorkshopTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv for as long as it lives, so these have to
        // outlive this function.
        static int argc = 1;
        static char name[] = "workshop_tests";
        static char* argv[] = {name, nullptr};
        // The windows' copies of their letters in a folder of the test's own.
        static QTemporaryDir state;
        // Has to be set before the first window is made, because a window settles its folder of
        // copies when it is constructed.
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        // The learner's name and other settings too.
        static QTemporaryDir config;
        // Applies to QSettings objects made after this call, so it too must come before any
        // window.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        // A process can have just one application object; the check lets the suite be set up
        // again.
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        window = std::make_unique<Workshop>(checker::Lang::En);
        window->show();
        // Clicks, focus and the places of rows on the screen mean something only once the window
        // is shown. A failure here keeps the test's body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window->editor()->document()->setModified(false);  // no question on closing
        // The window goes before the next test makes its own, and while the application that
        // widgets need is still there.
        window.reset();
    }
    // Waits for the checker, which runs by itself shortly after a change.
    bool waitForCheck(QSignalSpy& spy) { return spy.count() > 0 || spy.wait(2000); }
    // The texts underlined as findings, or else marked as placeholders.
    QStringList marked(bool findings) const {
        // The editor draws findings and placeholders in the same way, as extra selections that do
        // not touch the document. The underline tells them apart: a finding has one and a
        // placeholder has not.
        QStringList out;
        for (const QTextEdit::ExtraSelection& s : window->editor()->extraSelections())
            if ((s.format.underlineStyle() != QTextCharFormat::NoUnderline) == findings) out << s.cursor.selectedText();
        return out;
    }
    QStringList underlined() const { return marked(true); }
    void clickRow(QListWidget* list, int row) {
        // The row is scrolled into sight first, as its rectangle is given in the coordinates of
        // the viewport and a row outside that could not be clicked. The viewport, not the list, is
        // the widget that receives the mouse.
        list->scrollToItem(list->item(row));
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Types as a learner does, Return for each line break.
    static void type(QWidget* w, const QString& text) {
        // "a\n\nb" is typed as a, Return, nothing, Return, b. Return is sent as a key of its own,
        // so that the editor starts a new paragraph as it does for a learner.
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClicks(w, lines[i]);
        }
    }
    std::unique_ptr<Workshop> window;
};

// A letter with its heading, date, reader's address and salutation in order, which ends after a
// blank line with no close. Tests add the ending they need, so that the findings come from what
// they add and not from the heading.
const char kGoodLetter[] =
    "Dilnoza Karimova\n12 University Street\nTashkent 100095\n\n3 March 2027\n\nMs Laura Bennett\nVela Home "
    "Appliances\nBristol BS1 6QA\n\nDear Ms Bennett,\n\nThe machine stopped working after two weeks.\n\n";

}  // namespace

// Follows a template from opening to the first gap filled. Typing replaces the selected
// placeholder, the check that follows counts one fewer, and the first mark moves on to the next
// gap.
TEST_F(WorkshopTest, ATemplateOpensWithItsFirstPlaceholderSelected) {
    const LetterKind& complaint = *findLetterKind("complaint");
    window->newLetter(complaint);
    QPlainTextEdit* editor = window->editor();
    // The window shows the template as it is, brackets included; the placeholders are ordinary
    // text that is marked.
    EXPECT_EQ(editor->toPlainText().toStdString(), complaint.text);
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("[your street]"));
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(window->checkKind(), checker::Kind::Letter);
    // A template just opened has nothing in it to lose, so it does not count as a change.
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Complaint")));

    // The number is taken from the template itself, so that rewording a template does not break
    // the test.
    EXPECT_EQ(window->placeholderCount(), int(placeholders(complaint.text).size()));
    EXPECT_EQ(marked(false).first(), QStringLiteral("[your street]"));
    // The spy is made before the typing, or a check that came quickly would be missed.
    QSignalSpy spy(window.get(), &Workshop::checked);
    QTest::keyClicks(editor, "5 Navoi Street");
    ASSERT_TRUE(waitForCheck(spy));
    EXPECT_EQ(window->placeholderCount(), int(placeholders(complaint.text).size()) - 1);
    EXPECT_EQ(marked(false).first(), QStringLiteral("[your town and postcode]"));

    // The same window takes another template and with it the rules for another kind; nothing of
    // the complaint's kind may stay behind.
    window->newLetter(*findLetterKind("email"));
    EXPECT_EQ(window->checkKind(), checker::Kind::Email);
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("[what the e-mail is about]"));
}

TEST_F(WorkshopTest, PlaceholdersAreMarkedWhereverTheyStandInTheText) {
    // Cyrillic and a character outside the BMP before them shift UTF-16 from UTF-8.
    window->editor()->setPlainText(QStringLiteral("Салом \U0001F600 [your name]\n[] [date] [open\nend]"));
    // Checks there and then instead of waiting for the short pause after a change.
    window->checkNow();
    // Empty brackets and a pair that runs over a line end are not placeholders, so two of the four
    // are marked. "[your name]" starts at unit 9 of the line but at byte 16, so positions taken in
    // bytes would mark the wrong words.
    EXPECT_EQ(marked(false), (QStringList{QStringLiteral("[your name]"), QStringLiteral("[date]")}));
    EXPECT_EQ(window->placeholderCount(), 2);
}

// The whole way of a correction: a burst of keys, one check after it, an underlined word with its
// row in the list, a click, the new text and an undo.
TEST_F(WorkshopTest, TypingRunsTheCheckerAndAClickAppliesTheFix) {
    window->newBlank();
    QPlainTextEdit* editor = window->editor();
    editor->setPlainText(QString::fromUtf8(kGoodLetter));
    // setPlainText leaves the cursor at the start; what is typed below must go after the last
    // paragraph.
    editor->moveCursor(QTextCursor::End);
    // Checks the text just set before the spy exists, so that what the spy counts comes from the
    // typing.
    window->checkNow();
    QSignalSpy spy(window.get(), &Workshop::checked);
    type(editor, QStringLiteral("I don't want a new one.\n\nYours sincerely,\n\nDilnoza Karimova"));
    EXPECT_EQ(spy.count(), 0) << "a burst of keys is checked once, after it";
    ASSERT_TRUE(waitForCheck(spy));
    // Exactly one: the rest of the letter, with the ending typed, gives the checker nothing to
    // say, so the list's first row is sure to be the contraction.
    ASSERT_EQ(window->findings().size(), 1u);
    EXPECT_EQ(window->findings()[0].fix, "do not");
    // The underline covers the word at fault, not its sentence.
    EXPECT_EQ(underlined(), QStringList{QStringLiteral("don't")});
    QListWidget* list = window->findingList();
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("do not")));
    EXPECT_TRUE(window->isWindowModified());

    clickRow(list, 0);
    EXPECT_TRUE(editor->toPlainText().contains(QStringLiteral("I do not want")));
    // No waiting here: applying a fix checks the new text at once, so the list no longer offers
    // what has been put right.
    EXPECT_TRUE(window->findings().empty());
    EXPECT_TRUE(underlined().isEmpty());
    ASSERT_EQ(list->count(), 1);  // the line that says all is well
    // The line cannot be selected, so that it is not taken for a finding that could be applied.
    EXPECT_EQ(list->item(0)->flags() & Qt::ItemIsSelectable, Qt::NoItemFlags);

    // The fix is one step of undo.
    editor->undo();
    // A fix that was removal and insertion as two steps would leave neither wording after a single
    // undo.
    EXPECT_TRUE(editor->toPlainText().contains(QStringLiteral("I don't want")));
}

// The list is rebuilt after each fix, so the next finding moves up under the mouse. The second
// click of a double click must not correct a word that the learner has not looked at, while Return
// on a chosen row is a decision of its own.
TEST_F(WorkshopTest, ADoubleClickAppliesOneFixAndReturnTheNext) {
    window->editor()->setPlainText(
        QString::fromUtf8(kGoodLetter) +
        QStringLiteral("I don't know. We can't come.\n\nYours sincerely,\n\nDilnoza Karimova"));
    window->checkNow();
    ASSERT_EQ(window->findings().size(), 2u);
    QListWidget* list = window->findingList();
    // The point is kept from before the first click, since the item it was taken from is gone once
    // the list is rebuilt.
    const QPoint first = list->visualItemRect(list->item(0)).center();
    // Two clicks as quick as a double click: the second one lands on the
    // next finding in the list that the first fix made.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    // "can't" is still there: two clicks made one correction.
    EXPECT_TRUE(window->editor()->toPlainText().contains(QStringLiteral("I do not know. We can't come.")));
    ASSERT_EQ(window->findings().size(), 1u);

    // By keyboard the row has to be current and the list has to have the focus. Row 0 is now the
    // second contraction.
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(window->editor()->toPlainText().contains(QStringLiteral("I do not know. We cannot come.")));
    EXPECT_TRUE(window->findings().empty());
}

// An empty page lacks all the parts of a letter, but listing them before a word is written would
// be of no help. Checking begins to report once there is text.
TEST_F(WorkshopTest, ANewBlankLetterListsNothingToCorrect) {
    window->newBlank();
    EXPECT_TRUE(window->findings().empty());
    // Not even the line that says all is well, which is one row; here there are none.
    EXPECT_EQ(window->findingList()->count(), 0);
    QTest::keyClicks(window->editor(), "Dear Ms Bennett,");
    window->checkNow();
    // One salutation is enough to make it a letter with its other parts missing.
    EXPECT_FALSE(window->findings().empty());
}

// A missing part has no words of its own to underline, so one character next to its place is
// marked instead.
TEST_F(WorkshopTest, AMissingPartIsListedAndUnderlinedBesideItsPlace) {
    window->newBlank();
    QSignalSpy spy(window.get(), &Workshop::checked);
    window->editor()->setPlainText(QStringLiteral("Dear Ms Bennett,\n\nThe machine is broken.\n"));
    ASSERT_TRUE(waitForCheck(spy));
    // Each finding has its row, with no further row such as the one that counts those left out.
    EXPECT_EQ(window->findingList()->count(), int(window->findings().size()));
    // The date is missing at the start, the close after the last word.
    EXPECT_EQ(underlined(), (QStringList{QStringLiteral("D"), QStringLiteral(".")}));
    // A finding without a fix only puts the cursor at its place.
    EXPECT_FALSE(window->applyFinding(0));
    // False from applyFinding means the letter was not changed; the text is compared to prove it.
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Dear Ms Bennett,\n\nThe machine is broken.\n"));
}

// The language is changed after the check has run, and the list, the title and the phrases must
// follow without another change to the letter.
TEST_F(WorkshopTest, FindingsAndPanelsFollowTheLanguage) {
    window->editor()->setPlainText(QStringLiteral("Dear Ms Bennett,\n\nI don't know.\n"));
    window->checkNow();
    // Reads the rows anew on each call, as they are replaced when the language changes.
    const auto messages = [&] {
        QStringList out;
        for (int i = 0; i < window->findingList()->count(); ++i) out << window->findingList()->item(i)->text();
        return out.join(u'\n');
    };
    window->setLang(checker::Lang::Ru);
    EXPECT_TRUE(messages().contains(QStringLiteral("Нет даты"))) << messages().toStdString();
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Мастерская писем")));
    window->setLang(checker::Lang::Uz);
    EXPECT_TRUE(messages().contains(QStringLiteral("Sana yoʻq"))) << messages().toStdString();
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Xat ustaxonasi")));
    // A phrase's translation under its English.
    window->phraseSearch()->setText(QStringLiteral("Yours faithfully"));
    ASSERT_GT(window->phraseList()->count(), 0);
    // The English comes on the first line of a row and the translation below it; a line break
    // shows that both are there.
    EXPECT_TRUE(window->phraseList()->item(0)->text().contains(u'\n'));
}

// Three templates with sections of their own show that the section leading the panel comes from
// the template, not from a fixed order.
TEST_F(WorkshopTest, ATemplatesOwnSectionLeadsThePhrases) {
    for (std::string_view id : {"complaint", "payment", "email"}) {
        const LetterKind& kind = *findLetterKind(id);
        window->newLetter(kind);
        // With all phrases shown: the part's own first, and within them and
        // within the rest, the template's section first.
        window->setShowAllPhrases(true);
        ASSERT_GT(window->phraseList()->count(), 0);
        ASSERT_NE(window->phraseAt(0), nullptr);
        // The highest key met so far. A key adds 4 for another part, 2 for a form to avoid and 1
        // for another section, so a usable phrase of the cursor's part and the template's section
        // has 0, and the last sort has 7. Keys may repeat but not fall.
        int last = 0;
        for (int row = 0; row < window->phraseList()->count(); ++row) {
            const PanelPhrase* p = window->panelPhraseAt(row);
            // Forms to avoid after the ones to use, within the part's and the rest.
            const int key = (p->part == window->cursorPart() ? 0 : 4) + (window->avoidAt(row) ? 2 : 0) +
                            (p->section == kind.section ? 0 : 1);
            // A smaller key after a larger one means that a row stands too late, for example an
            // own-section phrase (0) after one of another section (1).
            EXPECT_LE(last, key) << id << ": row " << row;
            last = std::max(last, key);
        }
        window->setShowAllPhrases(false);
        // Where the cursor's part has no phrases of its own the panel still lists something, so
        // there is a first row to look at. Its text begins with the English, without a mark to
        // avoid.
        ASSERT_GT(window->phraseList()->count(), 0);
        EXPECT_TRUE(
            window->phraseList()->item(0)->text().startsWith(QString::fromStdString(window->panelPhraseAt(0)->en)));
    }
    // The search still finds phrases of every section.
    window->phraseSearch()->setText(QStringLiteral("Dear Sir or Madam"));
    // The template's section changes the order and does not narrow the search.
    EXPECT_GT(window->phraseList()->count(), 0);
}

// Uses the list with Return, then the search field with Return when nothing matches.
TEST_F(WorkshopTest, APhraseGoesInAtTheCursorWithEnter) {
    QPlainTextEdit* editor = window->editor();
    editor->setPlainText(QStringLiteral("Dear Sir or Madam,\n\n\n\nTimur Aliyev"));
    QTextCursor cursor(editor->document()->findBlockByNumber(2));
    editor->setTextCursor(cursor);

    window->phraseSearch()->setText(QStringLiteral("yours faithfully"));
    QListWidget* list = window->phraseList();
    ASSERT_GT(list->count(), 0);
    // The first line of the row is the English, which is what must go into the letter; the
    // translation must not.
    const QString english = list->item(0)->text().section(u'\n', 0, 0);
    EXPECT_TRUE(english.contains(QStringLiteral("Yours faithfully"), Qt::CaseInsensitive)) << english.toStdString();
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(editor->document()->findBlockByNumber(2).text(), english);
    // The keys go back to the letter, so that the learner can write on without the mouse.
    EXPECT_TRUE(editor->hasFocus());

    // A search nothing matches empties the list; Enter in the field then inserts nothing.
    window->phraseSearch()->setText(QStringLiteral("zzzz-no-such-phrase"));
    EXPECT_EQ(list->count(), 0);
    // The letter is kept to compare with, as an insertion into any place would be a fault.
    const QString before = editor->toPlainText();
    QTest::keyClick(window->phraseSearch(), Qt::Key_Return);
    EXPECT_EQ(editor->toPlainText(), before);
}

// The title and the mark of unsaved changes are followed through a save, a new letter and the
// opening of what was saved.
TEST_F(WorkshopTest, SavingAndOpeningFollowTheTitle) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("complaint.txt"));
    window->newLetter(*findLetterKind("complaint"));
    QTest::keyClicks(window->editor(), "5 Navoi Street");
    EXPECT_TRUE(window->isWindowModified());
    // A successful save makes this path the letter's own: the mark goes and the title changes from
    // the kind to the name of the file.
    ASSERT_TRUE(window->saveTo(path));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("complaint.txt")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Gaps that are not filled yet are saved as they stand, so that the learner can finish the
    // letter another day.
    EXPECT_TRUE(saved.startsWith("5 Navoi Street\n[your town and postcode]\n"));
    EXPECT_EQ(QString::fromUtf8(saved), window->editor()->toPlainText());

    // The window is emptied first; otherwise the text still in it could pass for the text opened.
    window->newBlank();
    ASSERT_TRUE(window->openFile(path));
    EXPECT_EQ(window->editor()->toPlainText().toUtf8(), saved);
    EXPECT_EQ(window->filePath(), path);
    EXPECT_FALSE(window->isWindowModified());
}

// A failure must leave three things as they were: the text, the mark of unsaved changes and the
// letter's path. The path of the failed attempt is not taken over.
TEST_F(WorkshopTest, AFailedSaveOrOpenSaysWhyAndKeepsTheLetter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    window->newLetter(*findLetterKind("apology"));
    QTest::keyClicks(window->editor(), "Kestu Travel");
    const QString text = window->editor()->toPlainText();
    // The folder is missing, so the system's reason is ENOENT, and the message must contain the
    // explanation for that number.
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/apology.txt"));
    // Hidden boxes are passed over, since a closed one may live on for a while as a child of the
    // window.
    const auto problems = [&] {
        QStringList out;
        for (QMessageBox* box : window->findChildren<QMessageBox*>(QStringLiteral("problem")))
            if (box->isVisible()) out << box->text();
        return out;
    };

    EXPECT_FALSE(window->saveTo(missing));
    ASSERT_EQ(problems().size(), 1);
    EXPECT_TRUE(problems()[0].contains(missing));
    EXPECT_TRUE(problems()[0].contains(QString::fromStdString(explainError(ENOENT, checker::Lang::En))));
    EXPECT_EQ(window->editor()->toPlainText(), text);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(window->filePath().isEmpty());
    // The failed save has neither made the missing folder nor left a half-written file in the one
    // above it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});

    const QString latin1 = dir.filePath(QStringLiteral("latin1.txt"));
    QFile file(latin1);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The byte E9 opens a sequence of three bytes in UTF-8, but a line break follows it, so the
    // text cannot be read as UTF-8.
    file.write("caf\xE9\n");
    file.close();
    EXPECT_FALSE(window->openFile(latin1));
    // The texts are joined because the box of the failed save may still be open beside this one.
    EXPECT_TRUE(problems().join(u'\n').contains(QStringLiteral("the file is not UTF-8 text")));
    // The file is refused before anything in the window is replaced.
    EXPECT_EQ(window->editor()->toPlainText(), text);
    EXPECT_TRUE(window->filePath().isEmpty());
}

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    // The word in place of the content makes a file that cannot be read fail a comparison, where
    // an empty result could pass for an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void writeAll(const QString& path, const QByteArray& bytes) {
    // Replaces whatever the file held. The bytes are on the disk when the function returns, as
    // QFile closes the file when it goes out of scope. The function gives no value because ASSERT
    // needs that.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Other bytes of the same size, and the file's time put back to the very
// nanosecond: only the content tells the change.
void rewriteKeepingSizeAndTime(const QString& path, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    // The size and times are read before the rewrite, to be put back afterwards and then compared.
    struct stat before {};
    ASSERT_EQ(::stat(native.constData(), &before), 0);
    writeAll(path, bytes);
    // The order is fixed by utimensat: access time first, modification time second, both with
    // their nanoseconds.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(native.constData(), &after), 0);
    // Checks the test's own tool. It holds only if the caller gives as many bytes as before: "Dear
    // Sir!\n" and "Dear Sir,\n" are both 10. Without this a case could pass because of the size or
    // time, not the content.
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

}  // namespace

TEST_F(WorkshopTest, AFileChangedByAnotherProgramIsNoticedAndNeverOverwritten) {
    // Four ways in which a file can change under an open letter. The watcher can see the first
    // three; in the last it is switched off, so the save has to notice by itself.
    enum class How { InPlaceSameSizeSameTime, ReplacedByRename, Touched, Unwatched };
    // What the learner answers; None is for the case in which no question may come.
    enum class Choice { Reload, KeepMine, None };
    struct Case {
        const char* name;
        How how;
        Choice choice;
    };
    const Case cases[] = {
        {"written in place, same size and time, reloaded", How::InPlaceSameSizeSameTime, Choice::Reload},
        {"replaced by a rename, kept", How::ReplacedByRename, Choice::KeepMine},
        {"changed unseen by the watcher, same size and time, caught on saving", How::Unwatched, Choice::KeepMine},
        {"only touched: nothing to tell", How::Touched, Choice::None},
    };
    // What the window holds after the typing: the ten bytes of the file and the word typed after
    // them. The other program's text has the same length, so that here too the size tells nothing.
    const QByteArray mine = "Dear Sir,\nmine";
    const QByteArray theirs = "Dear Sir,\nTHEM";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("letter.txt"));
        writeAll(path, "Dear Sir,\n");
        ASSERT_TRUE(window->openFile(path));
        QTest::keyClicks(window->editor(), "mine");
        // Later steps compare with this text, so the typing must have gone to the end of the
        // letter.
        ASSERT_EQ(window->editor()->toPlainText().toUtf8(), mine);
        // Looked up anew on each call and limited to visible boxes, because the box comes some
        // time after the change.
        const auto changedBox = [&]() -> QMessageBox* {
            for (QMessageBox* box : window->findChildren<QMessageBox*>(QStringLiteral("changed")))
                if (box->isVisible()) return box;
            return nullptr;
        };

        QFile file(path);
        switch (c.how) {
            case How::InPlaceSameSizeSameTime:
                // An ASSERT inside a helper leaves only the helper; this wrapper makes its failure
                // end the test too.
                ASSERT_NO_FATAL_FAILURE(rewriteKeepingSizeAndTime(path, "Dear Sir!\n"));
                break;
            case How::ReplacedByRename:
                // Many editors save like this. QFile::rename does not replace an existing file, so
                // the old one is removed first. For a moment nothing is at the path, and what
                // comes back is another file, which a watch on the old one does not follow.
                writeAll(path + QStringLiteral(".new"), theirs);
                ASSERT_TRUE(QFile::remove(path));
                ASSERT_TRUE(QFile::rename(path + QStringLiteral(".new"), path));
                break;
            case How::Unwatched: {
                auto* watcher = window->findChild<QFileSystemWatcher*>();
                // With nothing left to watch, no notice can come from the system.
                watcher->removePaths(watcher->files());
                ASSERT_NO_FATAL_FAILURE(rewriteKeepingSizeAndTime(path, "Dear Sir?\n"));
                QTest::qWait(200);
                // The change stays unknown until the save, which compares the content, refuses to
                // write and brings up the question expected below.
                EXPECT_EQ(changedBox(), nullptr);
                EXPECT_FALSE(window->saveTo(path));
                break;
            }
            case How::Touched:
                // Opened for reading and writing, which does not cut the file, and only its time
                // is moved five seconds on. The content is the same, so there is nothing to ask
                // about.
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_TRUE(
                    file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
                file.close();
                break;
        }
        // What the other program left, kept to show that the refused saves do not alter it.
        const QByteArray onDisk = readAll(path);
        if (c.choice == Choice::None) {
            QTest::qWait(300);
            EXPECT_EQ(changedBox(), nullptr);
            // A new time alone must not block a save.
            EXPECT_TRUE(window->saveTo(path));
            EXPECT_EQ(readAll(path), mine);
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return changedBox() != nullptr; })) << "the change is never told";
        EXPECT_TRUE(changedBox()->text().contains(path));
        EXPECT_TRUE(window->fileChangedElsewhere());
        EXPECT_EQ(window->editor()->toPlainText().toUtf8(), mine) << "the window's text is untouched";
        // The question on the screen is no barrier by itself, so the save has to refuse as long as
        // it is unanswered.
        EXPECT_FALSE(window->saveTo(path)) << "no save over their change before the learner chose";
        EXPECT_EQ(readAll(path), onDisk);

        if (c.choice == Choice::Reload) {
            // Reloading gives up the window's text for the one on the disk. The letter is then
            // unchanged and its file is known again, so the save after one more key goes through.
            changedBox()->findChild<QPushButton*>(QStringLiteral("reload"))->click();
            EXPECT_EQ(window->editor()->toPlainText().toUtf8(), onDisk);
            EXPECT_FALSE(window->isWindowModified());
            EXPECT_FALSE(window->fileChangedElsewhere());
            QTest::keyClicks(window->editor(), "!");
            EXPECT_TRUE(window->saveTo(path));
            EXPECT_EQ(readAll(path), onDisk + "!");
        } else {
            // Keeping the text does not give leave to write over the other program's: saving to
            // the same path is still refused, while another path is accepted and becomes the
            // letter's own. In the end both texts exist.
            changedBox()->findChild<QPushButton*>(QStringLiteral("keep"))->click();
            EXPECT_EQ(window->editor()->toPlainText().toUtf8(), mine);
            EXPECT_TRUE(window->isWindowModified());
            EXPECT_FALSE(window->saveTo(path)) << "kept text goes under another name";
            EXPECT_EQ(readAll(path), onDisk);
            const QString elsewhere = dir.filePath(QStringLiteral("mine.txt"));
            EXPECT_TRUE(window->saveTo(elsewhere));
            EXPECT_EQ(readAll(elsewhere), mine);
            EXPECT_EQ(readAll(path), onDisk);
            EXPECT_EQ(window->filePath(), elsewhere);
            EXPECT_FALSE(window->isWindowModified());
        }
        // Boxes left open would be found by the next case as its own.
        for (QMessageBox* box : window->findChildren<QMessageBox*>()) box->close();
    }
}

// Root passes permission checks, so a folder without write permission would prove nothing when the
// tests run as root. These paths fail for other reasons.
TEST_F(WorkshopTest, ASaveThatFailsEvenForRootSaysWhyInTheLearnersLanguage) {
    QTemporaryDir dir;
    // A plain file, used below as if it were a folder. A path that leads through it gives ENOTDIR
    // for any user.
    writeAll(dir.filePath(QStringLiteral("a-file")), "x");
    struct Case {
        checker::Lang lang;
        QString path;
        int err;
        const char* words;  // part of the reason, as the learner reads it
    };
    // Each failure is tried in both languages. The few words given here pin down the translation,
    // so that the test does not merely compare explainError with itself.
    const Case cases[] = {
        {checker::Lang::Ru, dir.filePath(QStringLiteral("a-file/letter.txt")), ENOTDIR, "это файл, а не папка"},
        {checker::Lang::Uz, dir.filePath(QStringLiteral("a-file/letter.txt")), ENOTDIR, "papka emas, fayl"},
        // sysfs takes no new files, not even root's.
        {checker::Lang::Ru, QStringLiteral("/sys/kernel/letter.txt"), EACCES, "нет прав доступа"},
        {checker::Lang::Uz, QStringLiteral("/sys/kernel/letter.txt"), EACCES, "kirish huquqi yoʻq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::string(c.words));
        window->setLang(c.lang);
        window->newLetter(*findLetterKind("request"));
        QTest::keyClicks(window->editor(), "Kestu Travel");
        const QString text = window->editor()->toPlainText();
        EXPECT_FALSE(window->saveTo(c.path));
        QStringList shown;
        for (QMessageBox* box : window->findChildren<QMessageBox*>(QStringLiteral("problem")))
            if (box->isVisible()) shown << box->text();
        // One failure, one box: several would mean that the same problem was told twice.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(c.path));
        EXPECT_TRUE(shown[0].contains(QString::fromUtf8(c.words))) << shown[0].toStdString();
        // The full reason for this error number must be in the message, not just the words picked
        // out above.
        EXPECT_EQ(shown[0].contains(QString::fromStdString(explainError(c.err, c.lang))), true);
        EXPECT_EQ(window->editor()->toPlainText(), text);
        EXPECT_TRUE(window->isWindowModified());
        EXPECT_TRUE(window->filePath().isEmpty());
        // Closed before the next case, which counts the visible boxes and expects one.
        for (QMessageBox* box : window->findChildren<QMessageBox*>()) box->close();
        QApplication::processEvents();
    }
}

// Part of a line is selected first, because that is when an ordinary copy would take less than the
// whole letter.
TEST_F(WorkshopTest, TheWholeLetterIsCopiedByKeysOrMenuWhateverIsSelected) {
    window->newLetter(*findLetterKind("greeting"));
    window->editor()->insertPlainText(QStringLiteral("Kestu Travel, Oʻzbekiston"));
    const QString letter = window->editor()->toPlainText();
    QTextCursor cursor = window->editor()->textCursor();
    // Selects from the cursor back to the start of its line; the text typed at the first
    // placeholder makes sure that something is there to select.
    cursor.movePosition(QTextCursor::StartOfLine, QTextCursor::KeepAnchor);
    window->editor()->setTextCursor(cursor);
    ASSERT_TRUE(window->editor()->textCursor().hasSelection());

    QAction* menuItem = nullptr;
    // The menu item is found by its shortcut, so that the test does not depend on the wording or
    // language of the menu.
    for (QAction* a : window->findChildren<QAction*>())
        if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)) menuItem = a;
    ASSERT_NE(menuItem, nullptr);
    EXPECT_FALSE(menuItem->text().isEmpty());

    // The keys sent to the editor and the menu item must come to the same result.
    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(window->editor(), 'c', Qt::ControlModifier | Qt::ShiftModifier); },
        [&] { menuItem->trigger(); },
    };
    for (const auto& copy : ways) {
        // The clipboard is filled with other text before each way, or the second could pass on
        // what the first had left.
        QApplication::clipboard()->setText(QStringLiteral("something else"));
        copy();
        EXPECT_EQ(QApplication::clipboard()->text(), letter);
        EXPECT_EQ(window->editor()->toPlainText(), letter);
    }
}

namespace {

// A tool's standard output, or why it did not run.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A tool that is missing, takes over half a minute or ends with an error gives a text in
    // brackets. It then shows up in the failed comparison with the tool's name.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("(%1 failed)").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfInfo(const QString& info, const QString& key) {
    // pdfinfo prints a name, a colon and padding before each value: from "Pages:    2" the key
    // "Pages" gives "2". The colon is part of the match, so a key that is the beginning of another
    // does not take that one's line.
    for (const QString& line : info.split(u'\n'))
        if (line.startsWith(key + u':')) return line.mid(key.size() + 1).trimmed();
    return QStringLiteral("(no %1)").arg(key);
}

}  // namespace

// Reads the finished file back with other programs, so that words, title and author are judged by
// what a reader of the PDF gets and not by what the window meant to write.
TEST_F(WorkshopTest, APdfReadsBackWithTheLettersWordsItsTitleAndItsAuthor) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext and pdfinfo: poppler-utils (scripts/install-deps.sh test)";
    // Forty paragraphs after the heading are too much for one page, and the signed ending lies on
    // a later one.
    QString longLetter = QString::fromUtf8(kGoodLetter);
    for (int i = 0; i < 40; ++i)
        longLetter += QStringLiteral(
                          "Paragraph %1 says that the delivery of the goods was late again, and that we "
                          "would be grateful for a full refund within fourteen days.\n\n")
                          .arg(i);
    longLetter += QStringLiteral("Yours sincerely,\n\nDilnoza Karimova\n");
    struct Case {
        const char* name;
        QString text;
        QString author;
        QString title;
        int pages;
    };
    // Where the title and the author come from: the subject line and the name under the close if
    // the letter has them, otherwise the kind of letter and the name kept in the settings. The
    // brackets and the Uzbek letters are there because a PDF stores such text in a form of its
    // own.
    const Case cases[] = {
        {"an e-mail: its subject is the title, the name it is signed with the author",
         QStringLiteral("Subject: New delivery date (14 June)\n\nDear Ms Bennett,\n\nI attach the schedule.\n\n"
                        "Kind regards,\nDilnoza"),
         QStringLiteral("Dilnoza"), QStringLiteral("New delivery date (14 June)"), 1},
        {"an unsigned letter with no subject: its kind, and the learner's name, Uzbek words in it",
         QString::fromUtf8(kGoodLetter) + QStringLiteral("Hurmat bilan, Oʻzbekiston gʻalla\n"),
         QStringLiteral("Dilnoza Oʻrinova (Toshkent)"), QStringLiteral("Letter"), 1},
        {"a long signed letter over pages", longLetter, QStringLiteral("Dilnoza Karimova"), QStringLiteral("Letter"),
         2},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->editor()->setPlainText(c.text);
        // The learner's name as kept, which a signed letter does not need.
        Workshop::setLearnerName(QStringLiteral("Dilnoza Oʻrinova (Toshkent)"));
        const QString path = dir.filePath(QStringLiteral("letter.pdf"));
        ASSERT_TRUE(window->exportPdf(path));
        // Exporting lays out the letter for paper and must not change the one being edited.
        EXPECT_EQ(window->editor()->toPlainText(), c.text);

        // Line and page breaks fall elsewhere in the PDF, so runs of white space become single
        // spaces on both sides and only the words and their order are compared. The form feed that
        // pdftotext puts after a page counts as white space as well.
        const auto words = [](const QString& text) {
            return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).join(u' ').toStdString();
        };
        EXPECT_EQ(words(run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})), words(c.text));
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        EXPECT_EQ(pdfInfo(info, QStringLiteral("Author")), c.author);
        EXPECT_EQ(pdfInfo(info, QStringLiteral("Title")), c.title);
        EXPECT_TRUE(pdfInfo(info, QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)"))) << info.toStdString();
        const int pages = pdfInfo(info, QStringLiteral("Pages")).toInt();
        EXPECT_GE(pages, 1);
        // Only one page or several is compared; the exact number would depend on the fonts of the
        // machine.
        EXPECT_EQ(pages > 1, c.pages > 1) << pages << " pages";
    }
}

// The question must come at the first export of an unsigned letter, and not at the second, when
// the name is already in the settings.
TEST_F(WorkshopTest, TheLearnersNameIsAskedForOnceAndKept) {
    // Another test may have left a name in the shared settings.
    Workshop::setLearnerName(QString());
    window->editor()->setPlainText(QStringLiteral("Dear Sir,\n"));
    QTemporaryDir dir;
    int asked = 0;
    const auto answer = [&](const QString& name) {
        // exportPdf waits inside the dialog until it is answered, so the answer is set up
        // beforehand. A timer of zero runs out in the dialog's own event loop and fills it in from
        // there.
        QTimer::singleShot(0, window.get(), [&, name] {
            auto* dialog = window->findChild<QInputDialog*>(QStringLiteral("learnerName"));
            // No dialog, nothing counted: that is how the second export shows that it did not ask.
            if (dialog == nullptr) return;
            ++asked;
            dialog->setTextValue(name);
            dialog->accept();
        });
    };
    answer(QStringLiteral("  Aziza Yusupova "));
    ASSERT_TRUE(window->exportPdf(dir.filePath(QStringLiteral("one.pdf"))));
    EXPECT_EQ(asked, 1);
    // The spaces around the name are dropped before it is kept.
    EXPECT_EQ(Workshop::learnerName(), QStringLiteral("Aziza Yusupova"));
    EXPECT_EQ(
        pdfInfo(run(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("one.pdf"))}), QStringLiteral("Author")),
        QStringLiteral("Aziza Yusupova"));

    answer(QStringLiteral("someone else"));  // a dialog now would be a second question
    ASSERT_TRUE(window->exportPdf(dir.filePath(QStringLiteral("two.pdf"))));
    // Lets the second timer run out in case the export itself handled no events. It finds no
    // dialog and the count stays at 1.
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Workshop::learnerName(), QStringLiteral("Aziza Yusupova"));
}

TEST_F(WorkshopTest, EveryKindOpensWithItsRulesItsTitleAndItsPlaceholdersMarked) {
    // The box for choosing the rules, by its object name, so that the language of the window does
    // not matter.
    auto* checkAs = window->findChild<QComboBox*>(QStringLiteral("checkKind"));
    ASSERT_NE(checkAs, nullptr);
    // What each kind is checked as, and what "Check as:" shows for it.
    struct Row {
        const char* id;
        checker::Kind kind;
        const char* shown;
    };
    // The report and the informal e-mail share one set of rules but are shown under different
    // words. So the text of the box has to be checked besides the kind.
    const Row rows[] = {
        {"enquiry", checker::Kind::Letter, "letter"},
        {"reply", checker::Kind::Letter, "letter"},
        {"complaint", checker::Kind::Letter, "letter"},
        {"apology", checker::Kind::Letter, "letter"},
        {"request", checker::Kind::Letter, "letter"},
        {"payment", checker::Kind::Letter, "letter"},
        {"report", checker::Kind::Informal, "report"},
        {"email", checker::Kind::Email, "business e-mail"},
        {"informal", checker::Kind::Informal, "informal e-mail"},
        {"greeting", checker::Kind::Letter, "letter"},
    };
    // A kind added to the course fails here until it has a row of its own in the table.
    ASSERT_EQ(std::size(rows), letterKinds().size());
    // Twice round, so that each kind also follows a report and an e-mail.
    for (int round = 0; round < 2; ++round) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.id);
            const LetterKind& kind = *findLetterKind(row.id);
            // The window is not reset between kinds, so a rule, a title or a mark kept from the
            // kind before would be noticed.
            window->newLetter(kind);
            EXPECT_EQ(window->checkKind(), row.kind);
            EXPECT_EQ(checkAs->currentText(), QString::fromUtf8(row.shown));
            EXPECT_EQ(std::size_t(window->placeholderCount()), placeholders(kind.text).size());
            EXPECT_TRUE(window->windowTitle().startsWith(
                QString::fromUtf8(kind.title.en.data(), qsizetype(kind.title.en.size()))))
                << window->windowTitle().toStdString();
            EXPECT_TRUE(window->editor()->textCursor().hasSelection()) << "the first placeholder, ready to type over";
        }
    }
    // The report chosen by hand is checked by the rules for words and dates only.
    window->newBlank();
    window->editor()->setPlainText(QStringLiteral("REPORT\n\nSubject: Late deliveries\n\nFindings\n"));
    // Chosen by its visible text. The change of rules takes effect at once, without a key being
    // typed.
    checkAs->setCurrentIndex(checkAs->findText(QStringLiteral("report")));
    EXPECT_EQ(window->checkKind(), checker::Kind::Informal);
    EXPECT_TRUE(window->findings().empty());
    // The same text under a letter's rules: what was fine for a report now lacks its parts.
    checkAs->setCurrentIndex(checkAs->findText(QStringLiteral("letter")));
    EXPECT_FALSE(window->findings().empty()) << "a letter's missing salutation and close";
}

// Compares the two ways to paper word by word and place by place, which a comparison of the text
// alone could not do.
TEST_F(WorkshopTest, PrintingLaysTheLetterOutAsThePdfDoes) {
    QTemporaryDir dir;
    const QString text = QString::fromUtf8(kGoodLetter) + QStringLiteral("Yours sincerely,\n\nDilnoza Karimova\n");
    window->editor()->setPlainText(text);
    // A printer as the print dialog leaves it: another paper, no margins.
    QPrinter printer(QPrinter::HighResolution);
    // Prints into a PDF as well, so that one tool can measure both results.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // The margins come from the window's own layout: the printer was given none, yet the first
    // word must stand 25 mm from the edge.
    window->printTo(printer);
    // Each word with its place on the page, in points.
    struct Word {
        QString text;
        double x, y;
    };
    const auto words = [](const QString& pdf) {
        std::vector<Word> out;
        // With -bbox pdftotext writes a line for each word with its corners in points. The left
        // and upper ones are taken with the word itself; other lines of the output do not match
        // and are skipped.
        const QRegularExpression word(
            QString::fromLatin1(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)".*>(.*)</word>)re"));
        for (const QString& line :
             run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}).split(u'\n'))
            if (const auto m = word.match(line); m.hasMatch())
                out.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
        return out;
    };
    const std::vector<Word> printed = words(printer.outputFileName());
    Workshop::setLearnerName(QStringLiteral("Dilnoza Karimova"));
    // The same letter again, exported this time. It is signed and a name is kept too, so no
    // question holds it up.
    ASSERT_TRUE(window->exportPdf(dir.filePath(QStringLiteral("exported.pdf"))));
    const std::vector<Word> exported = words(dir.filePath(QStringLiteral("exported.pdf")));
    // The loop below uses one index for both lists, so they must be equally long, and an empty
    // pair would prove nothing.
    ASSERT_EQ(printed.size(), exported.size());
    ASSERT_FALSE(printed.empty());
    // 25 mm from the left edge, 20 mm from the top: about 71 and 57 points.
    EXPECT_NEAR(printed[0].x, 70.9, 1.0);
    // One inch is 25.4 mm or 72 points, so 20 mm make 20 × 72 / 25.4 = 56.7 points.
    EXPECT_NEAR(printed[0].y, 56.7, 4.0);
    for (std::size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE(printed[i].text.toStdString());
        EXPECT_EQ(printed[i].text, exported[i].text);
        // Half a point is less than a fifth of a millimetre, so the two pages agree to the eye.
        EXPECT_NEAR(printed[i].x, exported[i].x, 0.5);
        EXPECT_NEAR(printed[i].y, exported[i].y, 0.5);
    }
}

// The state folder the learner does not own, or that others may write, is
// refused with a word that stays in the status line, naming it; the copies
// then go to a private folder, or nowhere, and the window says so.
TEST_F(WorkshopTest, AStateFolderThatIsRefusedIsNamedAndAPrivateOneUsed) {
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("a-file")), "x");
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString open = dir.filePath(QStringLiteral("open"));
    const QString foreign = dir.filePath(QStringLiteral("foreign"));
    ASSERT_TRUE(QDir().mkpath(open + QStringLiteral("/kestu")));
    // The mode is set afterwards, because the one given to a new folder is cut down by the
    // process's umask.
    ASSERT_EQ(::chmod(QFile::encodeName(open + QStringLiteral("/kestu")).constData(), 0777), 0);
    ASSERT_TRUE(QDir().mkpath(foreign + QStringLiteral("/kestu")));
    // Giving a folder to another user takes root's rights; without them the case that needs it is
    // left out below.
    const bool canGiveAway =
        ::chown(QFile::encodeName(foreign + QStringLiteral("/kestu")).constData(), 65534, 65534) == 0;
    struct Case {
        const char* name;
        QString state;  // XDG_STATE_HOME
        QString home;   // HOME
        int err;        // why the state folder is refused
        bool fallback;  // a private folder is used instead
    };
    // The first three cases still leave a home in which a private folder can be made. In the last
    // one the home is a plain file too, so no place is left and saving copies has to be switched
    // off.
    const Case cases[] = {
        {"inside a file", dir.filePath(QStringLiteral("a-file")), home, ENOTDIR, true},
        {"open to others", open, home, kErrFolderOpenToOthers, true},
        {"another user's", foreign, home, kErrFolderNotOwned, true},
        {"nowhere to go", dir.filePath(QStringLiteral("a-file")), dir.filePath(QStringLiteral("a-file")), ENOTDIR,
         false},
    };
    const QByteArray state = qgetenv("XDG_STATE_HOME"), oldHome = qgetenv("HOME"), runtime = qgetenv("XDG_RUNTIME_DIR");
    // With this variable unset, the private folder expected below is the one under HOME.
    qunsetenv("XDG_RUNTIME_DIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.err == kErrFolderNotOwned && !canGiveAway) continue;  // only root gives a folder away
        qputenv("XDG_STATE_HOME", c.state.toLocal8Bit());
        qputenv("HOME", c.home.toLocal8Bit());
        // The environment counts while the window is being constructed and is put back straight
        // after. The window has to go on with the folder it settled on.
        auto w = std::make_unique<Workshop>(checker::Lang::Ru);
        qputenv("XDG_STATE_HOME", state);
        qputenv("HOME", oldHome);
        w->show();
        const QString refused = c.state + QStringLiteral("/kestu");
        const QString reason = QString::fromStdString(explainError(c.err, checker::Lang::Ru));
        const auto said = [&] { return w->autosaveProblem(); };
        EXPECT_TRUE(said().contains(refused)) << said().toStdString();
        EXPECT_TRUE(said().contains(reason)) << said().toStdString();
        auto* label = w->findChild<QLabel*>(QStringLiteral("autosaveProblem"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible()) << "in the status line, not a message that goes";
        // A passing message of the status bar would vanish; the warning sits in a label of its own
        // and leaves that message empty.
        EXPECT_TRUE(w->statusBar()->currentMessage().isEmpty());

        w->editor()->insertPlainText(QStringLiteral("Уважаемый господин Иванов,"));
        if (c.fallback) {
            const QString privateFolder = c.home + QStringLiteral("/.local/state/kestu");
            // The window must name the folder it really uses and tell the learner about it, so
            // that the copies can be found.
            EXPECT_EQ(w->autosaveFolderPath(), privateFolder);
            EXPECT_TRUE(said().contains(privateFolder)) << said().toStdString();
            ASSERT_TRUE(w->autosaveNow());
            EXPECT_TRUE(w->autosavePath().startsWith(privateFolder + u'/'));
            // Letters are private, so neither the group nor others may have any right to the
            // folder.
            EXPECT_EQ(QFileInfo(privateFolder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                      QFile::Permissions());
            EXPECT_TRUE(QDir(refused).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "nothing in the refused one";
            QTest::qWait(50);
            // A copy written with success clears the notice of a failed one, but this notice is
            // about the refused folder, which is refused still.
            EXPECT_TRUE(said().contains(refused)) << "still said after a copy was written";
        } else {
            EXPECT_TRUE(w->autosaveFolderPath().isEmpty());
            // Without a folder no copy is made, and the learner must read that saving copies is
            // off rather than believe the letter is covered.
            EXPECT_FALSE(w->autosaveNow());
            EXPECT_TRUE(said().contains(QStringLiteral("Автосохранение выключено"))) << said().toStdString();
        }
        w->editor()->document()->setModified(false);
        w.reset();
        // The next case has to make its private folder anew.
        QDir(c.home).removeRecursively();
    }
    qputenv("XDG_RUNTIME_DIR", runtime);
    // An unset variable reads back as empty, and putting that back would leave it set to nothing,
    // so it is removed instead.
    if (runtime.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
}

// A copy that fails where the folder was fine is said, stays said while it
// fails (the window keeps trying), and goes with the first copy written.
TEST_F(WorkshopTest, ACopyThatCannotBeWrittenSaysWhyUntilOneIs) {
    QTemporaryDir dir;
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", dir.path().toLocal8Bit());
    // A window of the test's own, made while the variable points to its folder; the fixture's
    // window keeps using the shared one.
    Workshop w(checker::Lang::Uz);
    qputenv("XDG_STATE_HOME", state);
    const QString folder = dir.filePath(QStringLiteral("kestu"));
    ASSERT_EQ(w.autosaveFolderPath(), folder);
    EXPECT_TRUE(w.autosaveProblem().isEmpty());
    // The folder turns into a file: no copy can be written there, not even by root.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // The window has already accepted this folder, so the failure comes at the writing and not at
    // the start.
    writeAll(folder, "x");
    w.editor()->insertPlainText(QStringLiteral("Hurmatli janob,"));
    EXPECT_FALSE(w.autosaveNow());
    const QString reason = QString::fromStdString(explainError(ENOTDIR, checker::Lang::Uz));
    EXPECT_TRUE(w.autosaveProblem().contains(reason)) << w.autosaveProblem().toStdString();
    EXPECT_TRUE(w.autosaveProblem().contains(QStringLiteral("Avtosaqlash ishlamayapti")));
    EXPECT_EQ(w.editor()->toPlainText(), QStringLiteral("Hurmatli janob,"));
    // A failed write must not mark the text as copied. If it did, the second call would find
    // nothing to do and the letter would stay without a copy until the next key.
    EXPECT_FALSE(w.autosaveNow()) << "tried again without a new change";
    EXPECT_TRUE(w.autosaveProblem().contains(reason));
    QTest::qWait(50);
    EXPECT_TRUE(w.autosaveProblem().contains(reason)) << "said until a copy is written";

    ASSERT_TRUE(QFile::remove(folder));
    // The folder itself is missing now, so it has to be made again before the copy can be written.
    EXPECT_TRUE(w.autosaveNow());
    EXPECT_TRUE(w.autosaveProblem().isEmpty());
    // False has another meaning here: the text is the same as in the last copy, so there was
    // nothing to write, and no problem is reported.
    EXPECT_FALSE(w.autosaveNow()) << "nothing changed since";
    QFile copy(w.autosavePath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The copy begins with lines about the letter, and its text follows after an empty line.
    EXPECT_TRUE(copy.readAll().endsWith("\n\nHurmatli janob,"));
    EXPECT_EQ(copy.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    copy.close();
    ASSERT_TRUE(w.saveTo(dir.filePath(QStringLiteral("saved.txt"))));
    // A copy that outlived the save would be offered at the next start as if something had been
    // lost.
    EXPECT_FALSE(copy.exists()) << "saved: the copy is not needed";
}

// Started with neither a kind nor a file: a left letter first, else the
// letter last opened or saved, else the kinds to choose from.
TEST_F(WorkshopTest, AStartWithoutArgumentsOffersALeftLetterElseTheLastOneElseTheKinds) {
    // Finds the open menu, closes it so that it does not stay in the way, and compares its length
    // with the number of kinds. False means that no menu was shown or that it was another one.
    const auto kindsShown = [](Workshop& w) {
        for (QMenu* menu : w.findChildren<QMenu*>())
            if (menu->isVisible()) {
                const QList<QAction*> actions = menu->actions();
                menu->close();
                return actions.size() == int(letterKinds().size());
            }
        return false;
    };
    // Other tests in this process have saved and opened letters, and the settings are shared, so
    // the memory of the last one is wiped first.
    QSettings(QStringLiteral("kestu"), QStringLiteral("letters")).remove(QStringLiteral("lastLetter"));
    window->startWithoutArguments();
    EXPECT_TRUE(kindsShown(*window)) << "no letter yet: the choice of kinds";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("request.txt"));
    window->newLetter(*findLetterKind("request"));
    // Saving is what makes this the last letter; the next window, a new start as far as the
    // settings go, reads it from there.
    ASSERT_TRUE(window->saveTo(saved));
    Workshop next(checker::Lang::En);
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    next.startWithoutArguments();
    EXPECT_EQ(next.filePath(), saved) << "the letter last saved";
    EXPECT_EQ(next.editor()->toPlainText(), window->editor()->toPlainText());

    // Gone since: the kinds again, with no message about the missing file.
    ASSERT_TRUE(QFile::remove(saved));
    Workshop third(checker::Lang::En);
    third.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&third));
    // The remembered path leads nowhere now. That is not the learner's mistake, so the start
    // passes quietly to the choice of kinds and the window takes over no path.
    third.startWithoutArguments();
    EXPECT_TRUE(kindsShown(third));
    EXPECT_TRUE(third.filePath().isEmpty());
    EXPECT_TRUE(third.findChildren<QMessageBox*>().isEmpty());

    // A letter a killed window left comes before the last one.
    {
        // The slot is closed at the end of this block but its file stays, just as after a window
        // that was killed.
        AutosaveSlot gone(autosaveFolder());  // a window that is gone
        int err = 0;
        ASSERT_TRUE(gone.write(originOf("", "apology"), "Dear Ms Hall,\nLeft", err)) << err;
    }
    Workshop fourth(checker::Lang::En);
    fourth.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fourth));
    fourth.startWithoutArguments();
    QMessageBox* box = fourth.findChild<QMessageBox*>(QStringLiteral("recovery"));
    ASSERT_NE(box, nullptr);
    // Turned down so that the copy goes from the shared folder and later tests are not offered it.
    box->findChild<QPushButton*>(QStringLiteral("discard"))->click();
    QApplication::processEvents();
}

// Two letters that were never saved are left behind. Turning down the first brings up the second,
// while taking the first ends the offers, because the window now holds a letter that a second one
// would replace.
TEST_F(WorkshopTest, LeftLettersAreOfferedOneAtATimeAndATakenOneIsNeverReplaced) {
    const std::string folder = autosaveFolder();
    const auto leave = [&](const AutosaveOrigin& origin, const std::string& text) {
        AutosaveSlot slot(folder);  // a window that is gone
        int err = 0;
        EXPECT_TRUE(slot.write(origin, text, err)) << err;
        return QString::fromStdString(slot.path());
    };
    const auto shownBox = [&]() -> QMessageBox* {
        for (QMessageBox* box : window->findChildren<QMessageBox*>(QStringLiteral("recovery")))
            if (box->isVisible()) return box;
        return nullptr;
    };
    // Presses a button of the box on the screen and lets events run, so that a following box can
    // appear. False means that there was no box to answer.
    const auto answer = [&](const char* button) {
        QMessageBox* box = shownBox();
        if (box == nullptr) return false;
        box->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        QApplication::processEvents();
        QApplication::processEvents();
        return true;
    };
    struct Case {
        const char* first;  // the answer to the first box
        bool secondOffered;
    };
    for (const Case c : {Case{"discard", true}, Case{"recover", false}}) {
        SCOPED_TRACE(c.first);
        const QString one = leave(originOf("", "enquiry"), "Dear Sir or Madam,\nOne");
        QTest::qWait(20);  // the newer one first
        const QString two = leave(originOf("", "apology"), "Dear Ms Hall,\nTwo");
        // The apology was left later, so it is offered first.
        window->offerRecovery();
        QApplication::processEvents();
        ASSERT_NE(shownBox(), nullptr);
        EXPECT_TRUE(shownBox()->text().contains(QStringLiteral("Apology")));
        ASSERT_TRUE(answer(c.first));
        EXPECT_EQ(shownBox() != nullptr, c.secondOffered);
        if (c.secondOffered) {
            // Turning a copy down deletes its file.
            EXPECT_FALSE(QFile::exists(two));
            EXPECT_TRUE(answer("recover"));
            EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Dear Sir or Madam,\nOne"));
        } else {
            EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Dear Ms Hall,\nTwo"));
            // The recovered text is in no file of the learner's yet, so the window must show it as
            // unsaved.
            EXPECT_TRUE(window->isWindowModified());
            EXPECT_TRUE(QFile::exists(one)) << "kept for the next start";
            // The copy that was kept would turn up in the following tests, which share the folder.
            dropAutosave(one.toStdString());
        }
        // Ends the case with an empty letter, so that the next one starts without the recovered
        // text.
        window->newBlank();
    }
}

// Moves the cursor through a letter and looks at what the panel offers in each place: the phrases,
// their marks, the label above them and what a screen reader is told.
TEST_F(WorkshopTest, ThePanelFollowsThePartTheCursorIsIn) {
    window->setLang(checker::Lang::Ru);
    window->newLetter(*findLetterKind("enquiry"));
    QPlainTextEdit* editor = window->editor();
    const auto putCursorOn = [&](const QString& words) {
        // The search selects the words it finds, so the cursor ends up within their line. Words
        // missing from the template are reported here, and not as a wrong part later.
        const QTextCursor found = editor->document()->find(words);
        ASSERT_FALSE(found.isNull()) << words.toStdString();
        editor->setTextCursor(found);
    };
    struct Case {
        const char* words;
        LetterPart part;
        const char* phrase;  // one the panel then lists
        bool avoid;          // marked as a form to avoid
    };
    // The heading has no phrases (its addresses and date are the learner's
    // own): every part's are listed there, and the label says so.
    putCursorOn(QStringLiteral("[their street]"));
    EXPECT_EQ(window->cursorPart(), LetterPart::Heading);
    ASSERT_GT(window->phraseList()->count(), 0);
    EXPECT_TRUE(window->partLabel()->text().contains(QStringLiteral("нет своих фраз")))
        << window->partLabel()->text().toStdString();
    const Case cases[] = {
        {"Dear Sir or Madam", LetterPart::Salutation, "Dear Sir or Madam,", false},
        {"Dear Sir or Madam", LetterPart::Salutation, "Dear Sirs,", true},
        {"With reference to", LetterPart::Opening, "I am writing to confirm …", false},
        {"We would also like", LetterPart::Closing, "I look forward to hearing from you.", false},
        {"Yours faithfully", LetterPart::Close, "Kind regards,", true},
        {"[your position]", LetterPart::Close, "Yours sincerely,", true},  // after "Dear Sir or Madam,"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        putCursorOn(QString::fromUtf8(c.words));
        EXPECT_EQ(window->cursorPart(), c.part) << c.words;
        ASSERT_GT(window->phraseList()->count(), 0) << c.words;
        // -1 until the phrase is met, so that a phrase missing from the list is told apart from
        // one in the first row.
        int listedAt = -1;
        for (int row = 0; row < window->phraseList()->count(); ++row) {
            // Only the part's phrases, each with its translation and its part read out.
            EXPECT_EQ(window->panelPhraseAt(row)->part, c.part) << c.words << ": row " << row;
            if (window->panelPhraseAt(row)->en == c.phrase) listedAt = row;
        }
        ASSERT_GE(listedAt, 0);
        EXPECT_EQ(window->avoidAt(listedAt), c.avoid);
        // A form to avoid says so where it is seen and heard.
        const QListWidgetItem* item = window->phraseList()->item(listedAt);
        EXPECT_EQ(item->text().startsWith(QStringLiteral("✗")), c.avoid) << item->text().toStdString();
        // The mark "✗" may not be read aloud, so the advice to avoid the form must be in the
        // description as well, and must be absent from a form that may be used.
        EXPECT_EQ(item->data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("избегать")), c.avoid);
        QListWidgetItem* first = window->phraseList()->item(0);
        EXPECT_TRUE(first->text().contains(u'\n')) << "no translation: " << first->text().toStdString();
        EXPECT_TRUE(
            first->data(Qt::AccessibleDescriptionRole).toString().contains(QString::fromUtf8(partName(c.part).ru)));
        EXPECT_TRUE(window->partLabel()->text().contains(QString::fromUtf8(partName(c.part).ru)));
    }

    // Show all: the part's phrases still first, the others after them.
    const int only = window->phraseList()->count();
    window->showAllBox()->click();
    EXPECT_GT(window->phraseList()->count(), only);
    for (int row = 0; row < only; ++row) EXPECT_EQ(window->panelPhraseAt(row)->part, LetterPart::Close);
    // A search looks through every part, the cursor's part first.
    window->showAllBox()->click();
    // The cursor is in the opening and the box is off again, yet the search finds phrases of the
    // closing: a search is not limited to the cursor's part.
    putCursorOn(QStringLiteral("With reference to"));
    window->phraseSearch()->setText(QStringLiteral("look forward"));
    ASSERT_GT(window->phraseList()->count(), 0);
    for (int row = 0; row < window->phraseList()->count(); ++row)
        EXPECT_EQ(window->panelPhraseAt(row)->part, LetterPart::Closing) << row;
    window->phraseSearch()->setText(QStringLiteral("I am writing"));
    ASSERT_GT(window->phraseList()->count(), 0);
    // These words may occur in several parts, and among the matches the cursor's own part leads.
    EXPECT_EQ(window->panelPhraseAt(0)->part, LetterPart::Opening);
}

// The course is another program. The test watches how it is called: which of the two programs,
// which section and language, and which picture on the screen.
TEST_F(WorkshopTest, APhraseOpensItsSectionInTheCourseInTheLearnersLanguage) {
    // A stand-in course program on PATH that writes down how it was started.
    QTemporaryDir bin;
    const QString log = bin.filePath(QStringLiteral("started"));
    for (const char* name : {"kestu-lessons1", "kestu-lessons2"}) {
        QFile script(bin.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Writes its own path and each argument followed by a bar, such as "--section|2:uz|". The
        // text goes to a temporary name and is moved at the end, so the test, which waits for the
        // file to exist, cannot read it half written.
        script.write(
            QStringLiteral("#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(log).toUtf8());
        script.close();
        // Without the right to execute, the script would not be found as a program.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    // The test's folder is put first, so that its scripts are found before a course installed on
    // the machine; the rest stays for the tools that the scripts need.
    qputenv("PATH", bin.path().toLocal8Bit() + ":" + oldPath);
    // Waits for the record, reads it and removes it, so that the next case waits for its own and
    // not for this one. An empty result means that nothing was started in time.
    const auto startedWith = [&] {
        QFile f(log);
        const bool done = waitUntil([&] { return f.exists(); });
        if (!done || !f.open(QIODevice::ReadOnly)) return QString();
        const QString out = QString::fromUtf8(f.readAll());
        f.close();
        f.remove();
        return out;
    };
    struct Case {
        checker::Lang lang;
        const char* search;
        const char* program;
        const char* arg;
        bool byKey;
    };
    // The section decides the program: 2 is in the first, 8 in the second. The learner's language
    // is passed on, except that a window in English opens the course in Russian.
    const Case cases[] = {
        // The section, and the picture of its screen that draws the phrase.
        {checker::Lang::Uz, "Dear Sir or Madam", "kestu-lessons1", "--section|2:uz|--item|Image30|", true},
        {checker::Lang::Ru, "Dear Sir or Madam", "kestu-lessons1", "--section|2:ru|--item|Image30|", false},
        {checker::Lang::En, "according to our records", "kestu-lessons2", "--section|8:ru|--item|Image11|", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        window->setLang(c.lang);
        window->phraseSearch()->setText(QString::fromUtf8(c.search));
        ASSERT_GT(window->phraseList()->count(), 0);
        window->phraseList()->setCurrentRow(0);
        if (c.byKey) {
            window->phraseList()->setFocus();
            // Ctrl+L in the list and the button must start the same thing for the current row.
            QTest::keyClick(window->phraseList(), Qt::Key_L, Qt::ControlModifier);
        } else {
            window->courseButton()->click();
        }
        const QString got = startedWith();
        // The record begins with the script's own path, which shows which program was started, and
        // ends with the arguments.
        EXPECT_TRUE(got.startsWith(bin.filePath(QString::fromLatin1(c.program)) + u'|')) << got.toStdString();
        EXPECT_TRUE(got.endsWith(QString::fromUtf8(c.arg))) << got.toStdString();
    }
    // No course anywhere: the learner is told, nothing starts.
    qputenv("PATH", QByteArray("/nonexistent"));
    window->phraseSearch()->setText(QStringLiteral("Dear Sir or Madam"));
    window->phraseList()->setCurrentRow(0);
    // The course may also lie beside the test program when both are built together. The case
    // without a course can be tried only where it does not.
    const bool builtBeside = QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/lessons1"));
    if (!builtBeside) {
        EXPECT_FALSE(window->openInCourse(0));
        EXPECT_FALSE(window->findChildren<QMessageBox*>(QStringLiteral("problem")).isEmpty());
    }
    // Put back for the tests after this one, which run tools found through PATH.
    qputenv("PATH", oldPath);
}

// The standard buttons of Qt's own boxes are translated by a file that comes with Qt. For Uzbek
// they stay English, so switching from Russian has to take that translation away again.
TEST_F(WorkshopTest, QtsOwnDialogsSpeakRussianAndStayEnglishForUzbek) {
    const bool installed =
        QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm"));
    // The translations are a separate package, and without it there is nothing to test, so this is
    // a skip and not a failure.
    if (!installed) GTEST_SKIP() << "qt6-translations-l10n is not installed";
    struct Case {
        checker::Lang lang;
        bool translated;
        const char* cancel;  // a standard button's text as Qt's own dialogs show it
    };
    // Russian comes twice: the second time shows that the translation can be put in again after it
    // was taken out.
    const Case cases[] = {
        {checker::Lang::Ru, true, "Отмена"},
        {checker::Lang::Uz, false, "Cancel"},
        {checker::Lang::En, false, "Cancel"},
        {checker::Lang::Ru, true, "Отмена"},
    };
    for (const Case& c : cases) {
        window->setLang(c.lang);
        EXPECT_EQ(window->qtDialogsTranslated(), c.translated) << int(c.lang);
        // Made after the language is set, since a standard button gets its text when it is
        // created.
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Cancel);
        // The ampersand marks the letter for the keyboard and is not part of the word.
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), QString::fromUtf8(c.cancel)) << int(c.lang);
    }
}

// For those who work without a mouse: the order of Tab, a visible sign of the focus and the texts
// for a screen reader.
TEST_F(WorkshopTest, TabGoesFromTheLetterThroughThePanelsInReadingOrder) {
    window->newLetter(*findLetterKind("complaint"));
    window->activateWindow();
    window->editor()->setFocus();
    QWidget* const expected[] = {window->findingList(),
                                 window->phraseSearch(),
                                 window->phraseList(),
                                 window->showAllBox(),
                                 window->courseButton(),
                                 window->findChild<QComboBox*>(QStringLiteral("language")),
                                 window->findChild<QComboBox*>(QStringLiteral("checkKind"))};
    for (QWidget* next : expected) {
        ASSERT_NE(next, nullptr);
        // The key goes to whatever has the focus at the moment, so each step starts from where the
        // last one really led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << next->objectName().toStdString() << " after Tab, got "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    // Each shows its focus: a frame of its own colour once it has it.
    for (QWidget* w : {static_cast<QWidget*>(window->editor()), static_cast<QWidget*>(window->findingList()),
                       static_cast<QWidget*>(window->phraseList()), static_cast<QWidget*>(window->showAllBox()),
                       static_cast<QWidget*>(window->courseButton())}) {
        w->setFocus();
        // The same widget is pictured with the focus and then without it; equal pictures would
        // mean that the learner cannot see where the keys go.
        const QImage focused = w->grab().toImage();
        window->phraseSearch()->setFocus();
        const QImage unfocused = w->grab().toImage();
        EXPECT_NE(focused, unfocused) << w->objectName().toStdString() << " looks the same with the focus";
    }
    // The texts the screen reader reads: the letter, each finding, each phrase.
    EXPECT_FALSE(window->editor()->accessibleName().isEmpty());
    // The template still has its gaps and missing parts, so there are findings whose texts can be
    // looked at.
    ASSERT_GT(window->findingList()->count(), 0);
    EXPECT_FALSE(window->findingList()->item(0)->data(Qt::AccessibleTextRole).toString().isEmpty());
    EXPECT_FALSE(window->findingList()->item(0)->data(Qt::AccessibleDescriptionRole).toString().isEmpty());
    ASSERT_GT(window->phraseList()->count(), 0);
    EXPECT_FALSE(window->phraseList()->item(0)->data(Qt::AccessibleTextRole).toString().isEmpty());
}

namespace {

// A copy a window that is gone left of the letter at `file`, as that window
// had it: its text, and the file as the window last read it.
QString leaveCopy(const QString& file, const std::string& text, const TextForm& form = {}) {
    // The slot ends with this function and the file stays, like the copy of a window that was
    // killed.
    AutosaveSlot slot(autosaveFolder());
    AutosaveOrigin origin;
    // The copy names its letter by the absolute path, by which the window later finds the copies
    // that belong to it.
    origin.file = QFileInfo(file).absoluteFilePath().toStdString();
    AutosaveBase base;
    // The state of the file at this moment goes into the copy. A test that wants the file to have
    // changed since must write to it after this call, and one that does not must leave it alone.
    base.stamp = stampOf(origin.file);
    base.form = form;
    int err = 0;
    EXPECT_TRUE(slot.write(origin, base, text, err)) << err;
    return QString::fromStdString(slot.path());
}

// Clicks a button of a box as soon as one of that name shows, from inside
// whatever event loop waits for the answer.
void answerWhenAsked(QWidget* window, const QString& box, const QString& button, bool* asked = nullptr) {
    // Needed where the call under test does not return until its box is answered: the timer goes
    // on running in the box's event loop. As a child of the window it goes with it if no box ever
    // comes.
    auto* timer = new QTimer(window);
    timer->setInterval(10);
    // Copies of the arguments are kept, as the function has returned long before the timer finds a
    // box. What `asked` points to must live until then.
    QObject::connect(timer, &QTimer::timeout, window, [=] {
        for (QMessageBox* shown : window->findChildren<QMessageBox*>(box)) {
            if (!shown->isVisible()) continue;
            if (asked != nullptr) *asked = true;
            // The timer is given up before the click, because the click may set off further work,
            // and a second box of this name is not to be answered by the same call.
            timer->deleteLater();
            shown->findChild<QPushButton*>(button)->click();
            return;
        }
    });
    timer->start();
}

QMessageBox* shownBox(QWidget* window, const QString& name) {
    for (QMessageBox* box : window->findChildren<QMessageBox*>(name))
        if (box->isVisible()) return box;
    return nullptr;
}

bool click(QWidget* window, const QString& box, const char* button) {
    // The very box is remembered, not just its name, so that the wait below can tell it from one
    // that follows.
    QMessageBox* shown = shownBox(window, box);
    if (shown == nullptr) return false;
    auto* b = shown->findChild<QPushButton*>(QString::fromLatin1(button));
    if (b == nullptr) return false;
    b->click();
    // Done when this box is no longer the one shown. A new box with the same name counts as well,
    // as happens when a second left letter is offered.
    return waitUntil([&] { return shownBox(window, box) != shown; });
}

QString selected(const QPlainTextEdit* editor) {
    return editor->textCursor().selectedText();
}

}  // namespace

// F3 and Shift+F3, as the Letter menu shows them, take the next and the
// previous gap to fill whole, round from the end to the start.
TEST_F(WorkshopTest, F3TakesTheNextPlaceholderWholeAndShiftF3ThePrevious) {
    window->newLetter(*findLetterKind("email"));
    QPlainTextEdit* editor = window->editor();
    ASSERT_EQ(selected(editor), QStringLiteral("[what the e-mail is about]"));
    // Five steps for the five gaps of the template: the last one leads round to the subject, which
    // was selected at the start.
    const char* forward[] = {"[Mr or Ms and surname]", "[why you are writing]", "[what they need to know or do]",
                             "[your full name]", "[what the e-mail is about]"};
    for (const char* want : forward) {
        QTest::keyClick(editor, Qt::Key_F3);
        EXPECT_EQ(selected(editor), QString::fromUtf8(want));
    }
    QTest::keyClick(editor, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(selected(editor), QStringLiteral("[your full name]"));
    QTest::keyClick(editor, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(selected(editor), QStringLiteral("[what they need to know or do]"));
    // Typing replaces it; the next F3 goes on from there.
    QTest::keyClicks(editor, QStringLiteral("Please call me."));
    // The gap typed over no longer exists, and the search goes on from the cursor behind the new
    // words, not from the top.
    QTest::keyClick(editor, Qt::Key_F3);
    EXPECT_EQ(selected(editor), QStringLiteral("[your full name]"));
    // The menu names the keys.
    bool listed = false;
    for (QAction* a : window->findChildren<QAction*>())
        listed = listed || (a->shortcut() == QKeySequence(Qt::Key_F3) && !a->text().isEmpty());
    EXPECT_TRUE(listed);
    // No gaps left: the key does nothing.
    editor->setPlainText(QStringLiteral("Dear Ms Hall,\n"));
    // False, and no endless search, when the letter has no gaps.
    EXPECT_FALSE(window->goToPlaceholder(true));
}

// Qt's double click would take one word out of the brackets, and typing would then leave the rest
// of the placeholder in the letter.
TEST_F(WorkshopTest, ADoubleClickInAPlaceholderSelectsItWhole) {
    window->newLetter(*findLetterKind("enquiry"));
    QPlainTextEdit* editor = window->editor();
    const QTextCursor found = editor->document()->find(QStringLiteral("[their town and postcode]"));
    ASSERT_FALSE(found.isNull());
    // On the word "and" in the middle of it.
    QTextCursor middle(editor->document());
    // Thirteen units on from the opening bracket is between the "a" and the "n" of "and".
    middle.setPosition(found.selectionStart() + 13);
    // The click needs a point on the screen, and the rectangle of a cursor is given in the
    // viewport's coordinates, where the click is sent.
    const QPoint at = editor->cursorRect(middle).center();
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(selected(editor), QStringLiteral("[their town and postcode]"));
    // Elsewhere a double click still takes a word.
    const QTextCursor word = editor->document()->find(QStringLiteral("reference"));
    ASSERT_FALSE(word.isNull());
    QTextCursor inWord(editor->document());
    inWord.setPosition(word.selectionStart() + 3);
    // Outside a placeholder the usual behaviour must be untouched.
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, editor->cursorRect(inWord).center());
    EXPECT_EQ(selected(editor), QStringLiteral("reference"));
}

// Enter in the list puts the phrase between the paragraphs with an empty
// line on each side, selects its gap and hands the letter the keys.
TEST_F(WorkshopTest, EnterInsertsAPhraseAsAParagraphAndReturnsToTheLetter) {
    QPlainTextEdit* editor = window->editor();
    editor->setPlainText(QStringLiteral("Dear Ms Hall,\n\nThank you for your e-mail.\n\nKind regards,\nAnna"));
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(3)));  // the empty line
    window->phraseSearch()->setText(QStringLiteral("I would be grateful if you could"));
    QListWidget* list = window->phraseList();
    ASSERT_GT(list->count(), 0);
    // Makes sure that the row used below is the phrase with a gap at its end.
    ASSERT_EQ(window->panelPhraseAt(0)->en, "I would be grateful if you could …");
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(editor->toPlainText(),
              QStringLiteral("Dear Ms Hall,\n\nThank you for your e-mail.\n\nI would be grateful "
                             "if you could […]\n\nKind regards,\nAnna"));
    // The gap is selected together with its brackets, so that the first key replaces them all.
    EXPECT_EQ(selected(editor), QStringLiteral("[…]"));
    ASSERT_TRUE(waitUntil([&] { return editor->hasFocus(); }));
    // Typed over, the gap is filled.
    QTest::keyClicks(editor, QStringLiteral("call me."));
    EXPECT_EQ(editor->document()->findBlockByNumber(4).text(),
              QStringLiteral("I would be grateful if you could call me."));
}

// A form the checker flags stays in the list, marked, to be recognised; it is
// not put into the letter, and the status line says why.
TEST_F(WorkshopTest, AFormToAvoidIsShownMarkedAndNeverInserted) {
    window->setLang(checker::Lang::Uz);
    QPlainTextEdit* editor = window->editor();
    editor->setPlainText(QStringLiteral("Dear Sir or Madam,\n\nWe met.\n\nYours faithfully,\n\nAnna Clark"));
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(0)));
    ASSERT_EQ(window->cursorPart(), LetterPart::Salutation);
    // The row is looked for by its English, because its number depends on the phrasebook.
    int sirs = -1;
    for (int row = 0; row < window->phraseList()->count(); ++row)
        if (window->panelPhraseAt(row)->en == "Dear Sirs,") sirs = row;
    ASSERT_GE(sirs, 0);
    EXPECT_TRUE(window->avoidAt(sirs));
    // In the last place, so that the forms to use are met first.
    EXPECT_EQ(sirs, window->phraseList()->count() - 1);  // after every form to use
    const QString shown = window->phraseList()->item(sirs)->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("✗ yozmang: Dear Sirs,"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Dear Sir or Madam"))) << shown.toStdString();
    const QString before = editor->toPlainText();
    window->phraseList()->setFocus();
    window->phraseList()->setCurrentRow(sirs);
    QTest::keyClick(window->phraseList(), Qt::Key_Return);
    // The learner may press Enter on such a row, but the letter must stay as it was.
    EXPECT_EQ(editor->toPlainText(), before);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("Dear Sir or Madam")));
    // No other row of any part is a form the checker then flags in this letter,
    // a close checked after its own salutation.
    window->setShowAllPhrases(true);
    for (int row = 0; row < window->phraseList()->count(); ++row) {
        // The same question is put to the checker directly, with the letter's own salutation, and
        // must give the same answer as the row's mark.
        const PanelPhrase* p = window->panelPhraseAt(row);
        EXPECT_EQ(
            window->avoidAt(row),
            phraseFinding(p->en, p->part, checker::Kind::Letter, checker::Lang::Uz, "Dear Sir or Madam,").has_value())
            << p->en;
    }
}

// A signed letter's PDF is not held up by a question: its author is the
// name under the close, its title the kind the template gave it.
TEST_F(WorkshopTest, ASignedLetterIsExportedWithoutAskingTheName) {
    // With no name in the settings, the export would have to ask if it did not find one in the
    // letter.
    Workshop::setLearnerName(QString());
    window->newLetter(*findLetterKind("enquiry"));
    QPlainTextEdit* editor = window->editor();
    editor->setPlainText(
        QStringLiteral("12 Navoi Street\nTashkent\n\n3 March 2027\n\nDear Sir or Madam,\n\nWe met.\n\n"
                       "Yours faithfully,\n\nDilnoza Karimova\nSales Manager\n"));
    // The text was replaced as a whole, but the window still knows which template it began with.
    EXPECT_EQ(window->pdfTitle(), QStringLiteral("Enquiry"));
    // The first line under the close is the name; the position on the line after it is not part of
    // it.
    EXPECT_EQ(window->pdfAuthor(), QStringLiteral("Dilnoza Karimova"));
    QTemporaryDir dir;
    bool asked = false;
    // If the dialog should come after all, it is noted and dismissed, since the export would
    // otherwise wait for an answer for ever.
    QTimer::singleShot(0, window.get(), [&] {
        if (auto* dialog = window->findChild<QInputDialog*>(QStringLiteral("learnerName"))) {
            asked = true;
            dialog->reject();
        }
    });
    ASSERT_TRUE(window->exportPdf(dir.filePath(QStringLiteral("letter.pdf"))));
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
    // The name in a letter serves that letter's PDF and is not kept as the learner's own without
    // asking.
    EXPECT_TRUE(Workshop::learnerName().isEmpty());
}

// The template's salutation, its placeholder selected by F3, gives way to the
// panel's form whole: no "Dear Dear …,,".
TEST_F(WorkshopTest, APanelSalutationReplacesTheTemplatesOwn) {
    window->newLetter(*findLetterKind("email"));
    QPlainTextEdit* editor = window->editor();
    // The first F3 goes from the subject to the gap in the salutation, so that the cursor is
    // inside the line to be replaced.
    QTest::keyClick(editor, Qt::Key_F3);
    ASSERT_EQ(selected(editor), QStringLiteral("[Mr or Ms and surname]"));
    ASSERT_EQ(window->cursorPart(), LetterPart::Salutation);
    int row = -1;
    for (int r = 0; r < window->phraseList()->count(); ++r)
        if (window->panelPhraseAt(r)->en == "Dear Ms …,") row = r;
    ASSERT_GE(row, 0);
    window->phraseList()->setFocus();
    window->phraseList()->setCurrentRow(row);
    QTest::keyClick(window->phraseList(), Qt::Key_Return);
    // The whole line gave way, not just the selected gap: inserting into the gap would have left
    // the template's own "Dear" in front and its comma behind.
    EXPECT_EQ(editor->document()->findBlockByNumber(2).text(), QStringLiteral("Dear Ms […],"));
    EXPECT_EQ(selected(editor), QStringLiteral("[…]"));
    QTest::keyClicks(editor, QStringLiteral("Hall"));
    // The brackets were selected with the gap, so none are left after the name is typed.
    EXPECT_EQ(editor->document()->findBlockByNumber(2).text(), QStringLiteral("Dear Ms Hall,"));
}

// Two windows on one letter, both killed: each copy is offered, the first
// saying that another waits; one taken and saved, the other is still
// offered at the next start, never dropped unseen.
TEST_F(WorkshopTest, EachCopyOfOneLetterIsOfferedAndSaysHowManyMoreWait) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("letter.txt"));
    writeAll(path, "Dear Sir,\n");
    const QString first = leaveCopy(path, "Dear Sir,\nfirst window");
    QTest::qWait(20);  // the newer one first
    const QString second = leaveCopy(path, "Dear Sir,\nsecond window");

    window->setLang(checker::Lang::Ru);
    // Asks about the copies of this one letter. The newer is offered first, and its box mentions
    // one more.
    window->offerRecovery(path);
    ASSERT_TRUE(waitUntil([&] { return shownBox(window.get(), QStringLiteral("recovery")) != nullptr; }));
    const QString text = shownBox(window.get(), QStringLiteral("recovery"))->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Несохранённых писем после этого: ещё 1."))) << text.toStdString();
    ASSERT_TRUE(click(window.get(), QStringLiteral("recovery"), "discard"));
    EXPECT_FALSE(QFile::exists(second)) << "turned down: gone";
    ASSERT_TRUE(waitUntil([&] { return shownBox(window.get(), QStringLiteral("recovery")) != nullptr; }));
    EXPECT_FALSE(shownBox(window.get(), QStringLiteral("recovery"))->text().contains(QStringLiteral("ждут")));
    // The older copy, offered second, is now the last, and it is taken.
    ASSERT_TRUE(click(window.get(), QStringLiteral("recovery"), "recover"));
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Dear Sir,\nfirst window"));
    EXPECT_FALSE(QFile::exists(first)) << "taken, and the window's own copy written";
    // The window takes over the job of the copy it was given: its own must exist before the left
    // one goes, so that the text is on the disk at every moment.
    EXPECT_TRUE(QFile::exists(window->autosavePath()));

    // Both left again; the first taken and saved: the second waits for the next start.
    const QString one = leaveCopy(path, "Dear Sir,\none");
    QTest::qWait(20);
    const QString two = leaveCopy(path, "Dear Sir,\ntwo");
    window->offerRecovery(path);
    ASSERT_TRUE(waitUntil([&] { return shownBox(window.get(), QStringLiteral("recovery")) != nullptr; }));
    ASSERT_TRUE(click(window.get(), QStringLiteral("recovery"), "recover"));
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Dear Sir,\ntwo"));
    EXPECT_EQ(shownBox(window.get(), QStringLiteral("recovery")), nullptr) << "one letter at a time in a window";
    // Saving drops this window's own copy and has no say over the copy that another window left.
    ASSERT_TRUE(window->saveTo(path));
    EXPECT_EQ(readAll(path), "Dear Sir,\ntwo");
    EXPECT_TRUE(QFile::exists(one)) << "the other window's text, never shown, is kept";
    // A second window stands for the next start of the program and finds the copy that is still
    // waiting.
    Workshop next(checker::Lang::En);
    next.show();
    next.offerRecovery(path);
    ASSERT_TRUE(waitUntil([&] { return shownBox(&next, QStringLiteral("recovery")) != nullptr; }));
    ASSERT_TRUE(click(&next, QStringLiteral("recovery"), "recover"));
    EXPECT_EQ(next.editor()->toPlainText(), QStringLiteral("Dear Sir,\none"));
    // Both windows hold unsaved text; the marks are cleared so that closing them does not ask.
    next.editor()->document()->setModified(false);
    window->editor()->document()->setModified(false);
}

// The letter's file changed after the copy was made: the offer says so, and
// the learner keeps the copy, the file, or both (the copy beside the file).
TEST_F(WorkshopTest, ALetterChangedSinceItsCopyIsKeptAsTheLearnerChooses) {
    // For each button: whether the window ends up with the copy's text, and whether a second file
    // appears beside the letter.
    struct Case {
        const char* name;
        const char* button;
        bool windowHoldsCopy;
        bool beside;
    };
    const Case cases[] = {
        {"keep the copy", "recover", true, false},
        {"keep the file", "discard", false, false},
        {"keep both", "both", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("letter.txt"));
        writeAll(path, "Dear Sir,\r\n");
        const TextForm crlf{false, LineEnding::CRLF};
        // The copy has to be made now, before the other program writes, as it records the file as
        // it is at this moment. Its text has plain line ends, and the form says how the file
        // writes them.
        const QString left = leaveCopy(path, "Dear Sir,\nmine\n", crlf);
        writeAll(path, "Dear Sir,\r\nTHEIRS\r\n");  // another program, after the kill
        window->setLang(checker::Lang::Uz);
        window->offerRecovery(path);
        ASSERT_TRUE(waitUntil([&] { return shownBox(window.get(), QStringLiteral("recovery")) != nullptr; }));
        QMessageBox* box = shownBox(window.get(), QStringLiteral("recovery"));
        EXPECT_TRUE(box->text().contains(QStringLiteral("fayl esa oʻshandan beri oʻzgargan")))
            << box->text().toStdString();
        QStringList buttons;
        for (QAbstractButton* b : box->buttons()) buttons << b->objectName();
        // Sorted because the order of buttons in a box depends on the style of the desktop.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("both"), QStringLiteral("discard"), QStringLiteral("recover")}));
        ASSERT_TRUE(click(window.get(), QStringLiteral("recovery"), c.button));

        // Choosing decides what the window holds; the letter's file changes only by a save.
        EXPECT_EQ(readAll(path), "Dear Sir,\r\nTHEIRS\r\n") << "the file is never written by a choice";
        EXPECT_FALSE(QFile::exists(left)) << "kept where the learner chose: the left copy goes";
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        EXPECT_EQ(files.size(), c.beside ? 2 : 1) << files.join(u' ').toStdString();
        if (c.windowHoldsCopy) {
            EXPECT_EQ(window->letterText(), QStringLiteral("Dear Sir,\nmine\n"));
        }
        if (c.beside) {
            // With both kept, the window moves to the new file. The name is built from the
            // letter's, with an addition in brackets before the ending.
            const QString beside = window->filePath();
            EXPECT_NE(QFileInfo(beside).fileName(), QStringLiteral("letter.txt"));
            EXPECT_TRUE(QFileInfo(beside).fileName().startsWith(QStringLiteral("letter (")));
            // The new file has the CRLF line ends of the letter it came from, though the copy's
            // text has plain ones.
            EXPECT_EQ(readAll(beside), "Dear Sir,\r\nmine\r\n") << "in the letter's own form";
            EXPECT_FALSE(window->isWindowModified());
            EXPECT_TRUE(window->notice().contains(beside));
        } else if (c.windowHoldsCopy) {
            EXPECT_EQ(window->filePath(), path);
            EXPECT_TRUE(window->isWindowModified());
            // The file is not as the copy knew it, which would otherwise block the save. The
            // answer in the box has settled that question.
            ASSERT_TRUE(window->saveTo(path)) << "the learner chose the copy over the file";
            EXPECT_EQ(readAll(path), "Dear Sir,\r\nmine\r\n");
        }
        window->newBlank();
    }
}

// The window's own copy of a recovered letter cannot be written: the left
// copy stays (and the learner is told) until a copy of the window's is.
TEST_F(WorkshopTest, ARecoveredCopyGoesOnlyOnceTheWindowsOwnIsWritten) {
    QTemporaryDir dir;
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", dir.path().toLocal8Bit());
    Workshop w(checker::Lang::En);
    w.show();
    const QString folder = dir.filePath(QStringLiteral("kestu"));
    {
        AutosaveSlot gone(folder.toStdString());  // a window that is gone
        int err = 0;
        ASSERT_TRUE(gone.write(originOf("", "apology"), "Dear Ms Hall,\nLeft", err)) << err;
    }
    // The left copy is listed while it is still in its folder, since the folder is about to be
    // destroyed.
    const std::vector<LeftAutosave> left = leftAutosaves(folder.toStdString());
    qputenv("XDG_STATE_HOME", state);
    ASSERT_EQ(left.size(), 1u);
    // A folder that turns into a file: even root writes nothing into it.
    const QString kept = dir.filePath(QStringLiteral("left.autosave"));
    // The copy is moved out first, so that the folder can go while the copy itself stays readable.
    ASSERT_TRUE(QFile::rename(QString::fromStdString(left[0].path), kept));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    writeAll(folder, "x");
    // The same entry with its new path, as if the copy had been found there.
    LeftAutosave moved = left[0];
    moved.path = kept.toStdString();

    w.recover(moved);
    EXPECT_EQ(w.editor()->toPlainText(), QStringLiteral("Dear Ms Hall,\nLeft"));
    // The order that matters: write the window's own copy, then delete the left one. The first
    // step fails here, so the second must not happen, or the text would be nowhere on the disk.
    EXPECT_TRUE(QFile::exists(kept)) << "no copy of the window's yet: the left one stays";
    EXPECT_NE(shownBox(&w, QStringLiteral("problem")), nullptr);
    EXPECT_FALSE(w.autosaveProblem().isEmpty());

    ASSERT_TRUE(QFile::remove(folder));
    w.editor()->insertPlainText(QStringLiteral("!"));
    // With the obstacle gone a copy can be written at last, and that is the moment when the left
    // one is given up.
    ASSERT_TRUE(w.autosaveNow());
    EXPECT_FALSE(QFile::exists(kept)) << "the window's own copy holds it now";
    for (QMessageBox* box : w.findChildren<QMessageBox*>()) box->close();
    w.editor()->document()->setModified(false);
}

// Only a regular file is opened: a pipe, a device or a folder is refused at
// once with one line, and the window keeps its letter.
TEST_F(WorkshopTest, APipeADeviceOrAFolderIsRefusedAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
    // Opening such a pipe for reading normally waits until someone writes to it, so a window that
    // opened it without a look first would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char* name;
        QString path;
        int err;
    };
    // The device would go on giving bytes without an end. A folder has an error number of its own,
    // so its explanation differs from the other two.
    const Case cases[] = {
        {"a pipe no one writes to", fifo, kErrNotAFile},
        {"an endless device", QStringLiteral("/dev/zero"), kErrNotAFile},
        {"a folder", dir.path(), EISDIR},
    };
    window->editor()->setPlainText(QStringLiteral("Dear Sir,\nmine"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(window->openFile(c.path));
        QMessageBox* box = shownBox(window.get(), QStringLiteral("problem"));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().contains(c.path));
        EXPECT_TRUE(box->text().contains(QString::fromStdString(explainError(c.err, checker::Lang::En))))
            << box->text().toStdString();
        // The reason must fit one line, which a longer report from the system would not.
        EXPECT_FALSE(box->text().contains(u'\n')) << "one line";
        EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Dear Sir,\nmine"));
        EXPECT_TRUE(window->filePath().isEmpty());
        // Closed so that the next case finds its own box and not this one.
        box->close();
        QApplication::processEvents();
    }
}

// A letter above the size a letter has is opened only once the learner says
// so; then the window holds it at once and the check follows off its thread.
TEST_F(WorkshopTest, ALargeLetterIsAskedAboutAndShownBeforeItsCheck) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    QByteArray large = "Dear Sir,\n\n";
    while (large.size() <= qsizetype(kAskAboveBytes)) large += "I don't know why we can't come.\n";
    // The lines are added until the size is just above the limit, so the question must come. Each
    // of them has two contractions, which gives far more findings than the list shows.
    writeAll(path, large);
    window->editor()->setPlainText(QStringLiteral("Dear Sir,\nmine"));

    bool asked = false;
    answerWhenAsked(window.get(), QStringLiteral("large"), QStringLiteral("cancel"), &asked);
    // Cancelling counts as not opened, and the letter in the window stays.
    EXPECT_FALSE(window->openFile(path));
    EXPECT_TRUE(asked);
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Dear Sir,\nmine"));

    // Made after the cancelled attempt, so that it counts the checks of the large letter and no
    // earlier ones.
    QSignalSpy checked(window.get(), &Workshop::checked);
    asked = false;
    answerWhenAsked(window.get(), QStringLiteral("large"), QStringLiteral("open"), &asked);
    ASSERT_TRUE(window->openFile(path));
    EXPECT_TRUE(asked);
    EXPECT_EQ(window->letterText().toUtf8(), large) << "the text is in the window at once";
    // A check made at once would have sent its signal before openFile returned.
    EXPECT_EQ(checked.count(), 0) << "its check has not held the window";
    ASSERT_TRUE(waitUntil([&] { return checked.count() > 0; }, 60000));
    // All findings are kept, although the list shows a limited number of rows and one more that
    // says how many are left.
    EXPECT_GT(window->findings().size(), 1000u);
    // The first ones listed, and how many more there are.
    ASSERT_EQ(window->findingList()->count(), Workshop::kFindingsListed + 1);
    EXPECT_TRUE(window->findingList()
                    ->item(Workshop::kFindingsListed)
                    ->text()
                    .contains(QString::number(window->findings().size() - Workshop::kFindingsListed)));

    // A key in it is not held by the check either.
    checked.clear();
    // Typing at the end of a text this long must return before the check does: the count is still
    // 0 right after the key.
    window->editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(window->editor(), "x");
    EXPECT_EQ(checked.count(), 0);
    ASSERT_TRUE(waitUntil([&] { return checked.count() > 0; }, 60000));
    window->editor()->document()->setModified(false);
}

// A check that a newer change overtook is never shown: only the newest text's.
TEST_F(WorkshopTest, AStaleCheckIsDroppedAndTheNewestShown) {
    window->newBlank();
    QSignalSpy checked(window.get(), &Workshop::checked);
    // The text is made longer than what is checked on the spot, so its check is still under way
    // when the next text is set.
    QString big = QStringLiteral("Dear Sir,\n\n");
    while (big.size() <= Workshop::kCheckAtOnceChars) big += QStringLiteral("I don't know why.\n");
    window->editor()->setPlainText(big);
    // Changed again before the first check can have come back.
    window->editor()->setPlainText(QStringLiteral("Dear Sir,\n\nWe can't come.\n"));
    ASSERT_TRUE(waitUntil([&] { return checked.count() > 0; }, 60000));
    // Time for the overtaken check to come back; its result must bring no second signal.
    QTest::qWait(200);
    ASSERT_EQ(checked.count(), 1) << "one result: the newest text's";
    ASSERT_FALSE(window->findings().empty());
    // The short letter has four lines with the empty one at its end. A finding further down could
    // only come from the long text.
    for (const checker::Finding& f : window->findings()) EXPECT_LE(f.line, 4);
}

// A read-only letter is not replaced by Ctrl+S without the learner's yes.
TEST_F(WorkshopTest, AReadOnlyLetterIsReplacedOnlyWhenTheLearnerSaysSo) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("letter.txt"));
    writeAll(path, "Dear Sir,\n");
    // No one has the right to write now, its owner included. The folder still allows changes, so
    // the file could be replaced by a new one, which is why a question is needed.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(window->openFile(path));
    QTest::keyClicks(window->editor(), "mine");

    bool asked = false;
    // Set up before the keys, because the save does not return until the question is answered.
    answerWhenAsked(window.get(), QStringLiteral("readOnly"), QStringLiteral("cancel"), &asked);
    QTest::keySequence(window->editor(), QKeySequence::Save);
    EXPECT_TRUE(asked) << "Ctrl+S asks first";
    // Cancelled: the file is as before and the letter still counts as unsaved.
    EXPECT_EQ(readAll(path), "Dear Sir,\n");
    EXPECT_TRUE(window->isWindowModified());

    asked = false;
    answerWhenAsked(window.get(), QStringLiteral("readOnly"), QStringLiteral("replace"), &asked);
    // The same question comes again, since the earlier no was for that one save, and this time the
    // answer lets the file be replaced.
    EXPECT_TRUE(window->saveTo(path));
    EXPECT_TRUE(asked);
    EXPECT_EQ(readAll(path), "Dear Sir,\nmine");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(window->notice().contains(path)) << "said once written";
}

// The letter goes to its file exactly as it came and as the learner wrote
// it: its line endings and byte order mark kept, a line separator and a
// no-break space too, through a save and through a copy recovered.
TEST_F(WorkshopTest, ALettersFormAndEveryCharacterSurviveTheWindow) {
    struct Case {
        const char* name;
        QByteArray file;   // as it is on the disk
        QByteArray saved;  // after "!" at its end
    };
    // "!" is added at the end of each letter, so whatever else differs in the saved bytes was
    // changed by the window. In the third case the mark must stay at the very front, once.
    const Case cases[] = {
        {"CRLF", "Dear Sir,\r\nThe goods\r\n", "Dear Sir,\r\nThe goods\r\n!"},
        {"a lone CR", "Dear Sir,\rThe goods\r", "Dear Sir,\rThe goods\r!"},
        {"a byte order mark",
         "\xEF\xBB\xBF"
         "Dear Sir,\nThe goods\n",
         "\xEF\xBB\xBF"
         "Dear Sir,\nThe goods\n!"},
        {"a line separator and no-break spaces", "Dear Sir,\n12\xC2\xA0March\xE2\x80\xA8next line\n",
         "Dear Sir,\n12\xC2\xA0March\xE2\x80\xA8next line\n!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("letter.txt"));
        writeAll(path, c.file);
        ASSERT_TRUE(window->openFile(path));
        window->editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(window->editor(), "!");
        // A copy is made before the save, as the save would remove the need for it.
        ASSERT_TRUE(window->autosaveNow());
        // The copy holds the characters too: recovered, they are the same.
        QFile copy(window->autosavePath());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        const auto content = decodeAutosave(copy.readAll().toStdString());
        ASSERT_TRUE(content.has_value());
        // The copy keeps the text and the form of its file apart. Put together again they must
        // give the very bytes that a save would write.
        EXPECT_EQ(applyForm(content->text, content->base.form), c.saved.toStdString());

        ASSERT_TRUE(window->saveTo(path));
        // The comparison is by bytes: as text, a changed line end or a no-break space turned into
        // a plain one would be easy to miss.
        EXPECT_EQ(readAll(path), c.saved);
        // And again from the file: nothing changes by opening and saving.
        ASSERT_TRUE(window->openFile(path));
        // Marked as changed without a change, so that what is saved is the text just as it was
        // read.
        window->editor()->document()->setModified(true);
        ASSERT_TRUE(window->saveTo(path));
        EXPECT_EQ(readAll(path), c.saved);
    }
}
