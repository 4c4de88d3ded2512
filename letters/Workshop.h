// The workshop's window: the learner's letter in a plain-text editor, checked
// as they type, with the course's phrases beside it.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <vector>

#include "checker/Checker.h"
#include "letters/Autosave.h"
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
    // False with a message box when it cannot be read; the window keeps its text.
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

    // Runs the checker now (it runs by itself shortly after each change).
    void checkNow();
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

    // How often the open letter is copied to the state folder while it changes.
    static constexpr int kAutosaveMs = 3000;
    // Copies the letter now when it changed since the last copy; true when a
    // copy was written.
    bool autosaveNow();
    const AutosaveSlot& autosave() const { return autosave_; }
    // Offers back, one after another, the letters a window that is gone left
    // unsaved: the one of `file` first when there is one. Once one is taken
    // the rest wait for the next start, so that none replaces another.
    void offerRecovery(const QString& file = QString());
    // Started with neither a kind nor a file: a left letter offered back,
    // else the letter last opened or saved, else the choice of kinds.
    void startWithoutArguments();
    // The kinds of letter to start from, as a menu at the cursor (Ctrl+T).
    void showKinds(int waits = 0);
    // The letter last opened or saved in any window, or empty.
    static QString lastLetter();
    // Takes a left copy into the window, as unsaved changes to its letter.
    void recover(const LeftAutosave& left);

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rememberLetter() const;
    void buildMenus();
    void retranslate();
    void fillPhrases();
    void followCursor();
    void showFindings();
    void updateTitle();
    bool maybeSave();
    void openDialog();
    bool save();
    bool saveAsDialog();
    void setText(const QString& text);
    void tell(const QString& what);
    void offerNext();
    void watchFile();
    void askAboutChange();
    bool writeFile(const QString& path, bool overwriteConfirmed);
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
    QElapsedTimer lastClickFix_;

    PhraseBook book_;
    std::vector<PanelPhrase> panel_;  // what the panel can offer, from the book
    std::vector<PanelRow> rows_;      // the panel's rows now
    LetterPart part_ = LetterPart::Opening;
    std::vector<checker::Finding> findings_;
    int placeholderCount_ = 0;

    AutosaveSlot autosave_;
    QTimer autosaveTimer_;
    bool autosaveDirty_ = false;
    std::vector<LeftAutosave> offers_;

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
