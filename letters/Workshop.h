// The workshop's window: the learner's letter in a plain-text editor, checked
// as they type, with the course's phrases beside it.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "checker/Checker.h"
#include "letters/Autosave.h"
#include "letters/AutosaveWriter.h"
#include "letters/CheckRun.h"
#include "letters/LetterFile.h"
#include "letters/Parts.h"
#include "letters/PhrasePanel.h"
#include "letters/Templates.h"
#include "runtime/core/Phrases.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QMenu;
class QAction;
class QFileSystemWatcher;
class QPrinter;
class QTranslator;

namespace kestu::letters {

class Workshop : public QMainWindow {
    Q_OBJECT
public:
    explicit Workshop(checker::Lang lang, QWidget* parent = nullptr);

    // A new letter from the kind's template, the cursor on its first placeholder.
    void newLetter(const LetterKind& kind);
    void newBlank();
    // False with a message box when it cannot be read; the window keeps its
    // text. Only a regular file is opened (a pipe, a device or a folder is
    // refused at once); a large one only once the learner says yes.
    bool openFile(const QString& path);
    bool saveTo(const QString& path);
    // Where Save writes the letter in the window, without reading or writing it.
    void setFilePath(const QString& path);

    void setLang(checker::Lang lang);
    checker::Lang lang() const { return lang_; }
    // Whether Qt's own dialogs (file, print, standard buttons) speak the
    // window's language now.
    bool qtDialogsTranslated() const;
    void setCheckKind(checker::Kind kind);
    checker::Kind checkKind() const { return checkKind_; }

    // Runs the checker now, on this thread, and shows what it found. By
    // itself it runs shortly after each change, off the window's thread, so
    // that no key waits for it; `checked` follows each run shown.
    void checkNow();
    // Below this many characters a change made by a command (a fix, another
    // language, another kind) is checked at once; above it, like typing, off
    // the window's thread.
    static constexpr int kCheckAtOnceChars = 64 * 1024;
    // The most findings the list shows (it then says how many more), and the
    // most marks (underlines and placeholders) the letter carries.
    static constexpr int kFindingsListed = 300;
    static constexpr int kMarksShown = 3000;
    const std::vector<checker::Finding>& findings() const { return findings_; }
    // How many [placeholders] the text still holds (each is marked in it).
    int placeholderCount() const { return placeholderCount_; }
    // Applies the fix of the finding in that row of the list; false when it has none.
    bool applyFinding(int row);
    // Puts the phrase in that row of the panel into the letter at the cursor
    // (see planInsertion), its first gap selected, and gives the letter the
    // focus. A form to avoid is not inserted: the status line says why; false.
    bool insertPhrase(int row);
    // The phrase of the course that row comes from, or nullptr.
    const Phrase* phraseAt(int row) const;
    // The panel's phrase in that row, and whether it is a form to avoid.
    const PanelPhrase* panelPhraseAt(int row) const;
    bool avoidAt(int row) const;
    // Selects the next (or previous) [placeholder] after the cursor, wrapping
    // round (F3, Shift+F3); false when the letter has none.
    bool goToPlaceholder(bool forward);
    // The PDF's title and author for the letter as it stands: its subject or
    // kind; the name it is signed with, else the learner's name as kept.
    QString pdfTitle() const;
    QString pdfAuthor() const;
    // The part of the letter the cursor is in; the panel lists its phrases
    // (first, when all are shown).
    LetterPart cursorPart() const { return part_; }
    void setShowAllPhrases(bool all);
    // Starts the course program that teaches the phrase in that row, showing
    // its section in the learner's language; false with a message when the
    // course is not there or does not start.
    bool openInCourse(int row);

    QPlainTextEdit* editor() const { return editor_; }
    QListWidget* findingList() const { return findingList_; }
    QListWidget* phraseList() const { return phraseList_; }
    QLineEdit* phraseSearch() const { return phraseSearch_; }
    QCheckBox* showAllBox() const { return showAll_; }
    QPushButton* courseButton() const { return courseButton_; }
    QLabel* partLabel() const { return partLabel_; }
    QString filePath() const { return path_; }
    // The letter exactly as the learner wrote it: a no-break space stays one,
    // a line separator (U+2028) too; only the editor's paragraph breaks are "\n".
    QString letterText() const;
    // What the window tells until the learner has read it (a save done, a
    // copy taken), in its status line; empty when nothing is told.
    QString notice() const;
    // Says it in the status line until the letter next changes or another
    // word replaces it (never a message that goes by itself).
    void note(const QString& what);
    // The autosave's trouble as the status line shows it until autosave
    // works again (a refused folder, a failed write); empty when all is well.
    QString autosaveProblem() const;
    // Fits the window into the free area of its screen, frame included.
    void fitToScreen();
    // The session ends (a logout, SIGTERM): the letter's copy is written as it
    // is now, then the program ends without a question. The copy is offered
    // at the next start.
    void keepCopyAndQuit();

    // How often the open letter is copied to the state folder while it changes:
    // a kill loses a second of typing at most. The copy is written on a thread
    // of its own; the window never waits for it.
    static constexpr int kAutosaveMs = 1000;
    // Copies the letter now when it changed since the last copy, and waits
    // until the copy is written; true when it was.
    bool autosaveNow();
    // The window's copy once written, and the folder copies go to ("" when
    // no folder may be used: autosave is off).
    QString autosavePath() const;
    QString autosaveFolderPath() const { return QString::fromStdString(autosaveFolder_); }
    // The letter file's form (line endings, byte order mark), kept on saving.
    const TextForm& textForm() const { return form_; }
    // Offers back, one after another, the letters a window that is gone left
    // unsaved (each copy of one letter too, saying how many more wait): the
    // one of `file` first when there is one. Once one is taken the rest wait
    // for the next start, so that none replaces another. When the letter's
    // file changed since the copy, the learner keeps the copy, the file, or
    // both (the copy beside the file under a new name).
    void offerRecovery(const QString& file = QString());
    // Started with neither a kind nor a file: a left letter offered back,
    // else the letter last opened or saved, else the choice of kinds.
    void startWithoutArguments();
    // The kinds of letter to start from, as a menu at the cursor (Ctrl+T).
    void showKinds(int waits = 0);
    // The letter last opened or saved in any window, or empty.
    static QString lastLetter();
    // Takes a left copy into the window, as unsaved changes to its letter;
    // the left copy goes once the window's own copy of it is written.
    void recover(const LeftAutosave& left);
    // Writes a left copy beside its letter under a new name and opens that;
    // the left copy goes once it is written. False with a message otherwise.
    bool keepBeside(const LeftAutosave& left);

    // The letter's file was changed by another program since the window read
    // or wrote it: the learner chooses to reload it or keep the window's text,
    // which then goes to another file. Shown when the watcher notices, and
    // again by any save that would overwrite it.
    bool fileChangedElsewhere() const { return conflict_; }
    void checkFileOnDisk();
    // The whole letter to the clipboard, whatever is selected.
    void copyAll();
    // The letter as a PDF titled by its subject or kind, with the name it is
    // signed with as its author; a letter signed by no one takes the
    // learner's name, asked for the first time and kept. False with a
    // message when it cannot be written.
    bool exportPdf(const QString& path);
    void printLetter();
    // Prints on a printer the print dialog has set up.
    void printTo(QPrinter& printer);
    // The learner's name as the settings keep it; asking it sets it.
    static QString learnerName();
    static void setLearnerName(const QString& name);
    bool askLearnerName();
    void reloadFile();
    void keepMine();

signals:
    // After each run of the checker, when the findings and underlines are new.
    void checked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's parts, in the order it runs them.
    void makeEditor();
    QWidget* makeSide();  // the findings and the phrase panel
    void layOut(QWidget* side);
    void makeToolBar();  // the language and "Check as:"
    void startChecking();
    void startAutosave();
    void watchForChanges();  // another program's change to the letter's file
    void connectLists();
    void orderTabs();
    void connectPanelToCursor();
    void makeCourseLink();
    void makeStatusLine();
    void findPartWhenCursorRests();

    // What "Check as:" shows now, and showing another choice.
    CheckAs shownCheckChoice() const;
    void showCheckChoice(CheckAs as);
    void rememberLetter() const;
    void buildMenus();
    void retranslate();
    void fillPhrases();
    void followCursor();
    // The part of the letter under the cursor, and the panel's phrases for it.
    void takeCursorPart();
    void showFindings();
    void updateTitle();
    bool maybeSave();
    void openDialog();
    bool save();
    bool saveAsDialog();
    void setText(const QString& text);
    void startCheck();
    // Checks at once when the letter is short, else off the window's thread.
    void refreshCheck();
    void showCheck(const CheckResult& result);
    void setAutosaveProblem(const QString& what);
    void tell(const QString& what);
    void offerNext();
    void watchFile();
    void askAboutChange();
    bool writeFile(const QString& path, bool overwriteConfirmed);
    // The copy's text posted to the writer when it changed; never waits.
    void postAutosave();
    void autosaveDone(const AutosaveWriter::Result& result);
    void showAutosaveState();
    AutosaveOrigin autosaveOrigin() const;
    AutosaveBase autosaveBase() const;
    void exportPdfDialog();

    checker::Lang lang_;
    checker::Kind checkKind_ = checker::Kind::Letter;
    QString path_;
    const LetterKind* kind_ = nullptr;

    QPlainTextEdit* editor_;
    QListWidget* findingList_;
    QListWidget* phraseList_;
    QLineEdit* phraseSearch_;
    QLabel* partLabel_;
    QCheckBox* showAll_;
    QPushButton* courseButton_;
    QAction* courseAction_ = nullptr;
    QLabel* findingsTitle_;
    QLabel* phrasesTitle_;
    QComboBox* langBox_;
    QComboBox* checkKindBox_;
    QLabel* langLabel_;
    QLabel* checkKindLabel_;
    QTimer checkTimer_;
    CheckRunner* checks_;
    QTimer partTimer_;  // the part the cursor is in, for a long letter
    QLabel* notice_;
    QLabel* autosaveProblem_;
    QElapsedTimer lastClickFix_;

    PhraseBook book_;
    std::vector<PanelPhrase> panel_;  // what the panel can offer, from the book
    std::vector<PanelRow> rows_;      // the panel's rows now
    LetterPart part_ = LetterPart::Opening;
    std::vector<checker::Finding> findings_;
    int placeholderCount_ = 0;

    std::string autosaveFolder_;              // "" when autosave is off
    QString folderRefusal_;                   // a better folder refused, said until the window closes
    int writeErr_ = 0;                        // the last copy's failure, said until one is written
    unsigned long long autosaveHeard_ = 0;    // the writer's last result taken in
    std::vector<std::string> dropOnCopy_;     // left copies to drop once this window's copy is written
    std::unique_ptr<AutosaveWriter> writer_;  // after the rest it reports to
    QTimer autosaveTimer_;
    bool autosaveDirty_ = false;
    std::vector<LeftAutosave> offers_;
    TextForm form_;

    QFileSystemWatcher* watcher_;
    QTranslator* qtTexts_ = nullptr;  // Qt's own dialogs, while the window speaks Russian
    FileStamp stamp_;                 // the file as the window last read or wrote it
    bool conflict_ = false;

    std::vector<std::pair<QAction*, checker::Texts>> actions_;
    QMenu* fileMenu_ = nullptr;
    QMenu* templateMenu_ = nullptr;
    QMenu* letterMenu_ = nullptr;
    QShortcut* altF_ = nullptr;
};

}  // namespace kestu::letters
