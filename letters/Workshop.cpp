/*
 * Runs the letter window: a plain-text editor with the findings and the course's phrases beside
 * it. An edit starts the check timer and marks the autosave copy as out of date; the result comes
 * to showCheck, which redraws marks and findings, while a cursor move into another part refills
 * the phrases. path_, stamp_ and conflict_ are set together when a file is opened, written or
 * recovered, and decide whether Save may write over it. setText clears the modified state and the
 * copy, so a caller with unsaved text sets both again after it.
 */
#include "letters/Workshop.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "letters/CourseLink.h"
#include "letters/Findings.h"
#include "letters/LetterFile.h"
#include "letters/PdfInfo.h"
#include "letters/Placeholders.h"
#include "letters/Printing.h"
#include "letters/WorkshopWords.h"

namespace kestu::letters {

namespace {

using checker::Texts;

// The view is passed with its length because a string_view need not end in a zero byte.
QString inLang(const Texts& t, checker::Lang lang) {
    const std::string_view s = t.in(lang);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The window's words in the learner's language.
constexpr Texts kTitle{"Letter workshop", "Мастерская писем", "Xat ustaxonasi"};
constexpr Texts kUntitled{"New letter", "Новое письмо", "Yangi xat"};
// The first two characters matter beyond the menu: retranslate looks for "&F" with a Latin F to
// decide whether the window needs its own Alt+F shortcut. "&File" and "&Fayl" have it; "&Файл"
// begins with a Cyrillic letter and does not.
constexpr Texts kFile{"&File", "&Файл", "&Fayl"};
constexpr Texts kNew{"&New", "&Новое", "&Yangi"};
// The "&" marks the letter that picks the entry from the keyboard. Where such a text also serves
// as a dialog's title, as for opening and saving, the caller takes the "&" out first.
constexpr Texts kFromTemplate{"New from &template", "Новое по &образцу", "&Namuna boʻyicha yangi"};
constexpr Texts kOpen{"&Open…", "&Открыть…", "&Ochish…"};
constexpr Texts kSave{"&Save", "&Сохранить", "&Saqlash"};
constexpr Texts kSaveAs{"Save &as…", "Сохранить &как…", "&Boshqa nom bilan saqlash…"};
constexpr Texts kQuit{"&Quit", "&Выход", "&Chiqish"};
constexpr Texts kLetter{"Your letter", "Ваше письмо", "Sizning xatingiz"};
constexpr Texts kStartHint{"Write your letter, or pick a template: Ctrl+T",
                           "Пишите письмо или выберите образец: Ctrl+T", "Xatni yozing yoki namunani tanlang: Ctrl+T"};
constexpr Texts kFindings{"What to correct", "Что исправить", "Nimani tuzatish kerak"};
constexpr Texts kNoFindings{"Nothing to correct.", "Исправлять нечего.", "Tuzatadigan narsa yoʻq."};
constexpr Texts kFixIs{"Click to write: ", "Нажмите, чтобы написать: ", "Yozish uchun bosing: "};
constexpr Texts kPhrases{"Phrases of the course", "Фразы курса", "Kurs iboralari"};
constexpr Texts kSearch{"Search in English, Russian or Uzbek", "Поиск по-английски, по-русски или по-узбекски",
                        "Inglizcha, ruscha yoki oʻzbekcha qidirish"};
// fillPhrases puts the part's name in place of %1 with one call for whichever language is chosen,
// so the mark has to stand in each of the three texts.
constexpr Texts kForPart{"For %1:", "Для части «%1»:", "«%1» qismi uchun:"};
constexpr Texts kNoOwnPhrases{"%1 has no phrases of its own: every phrase", "У части «%1» нет своих фраз: все фразы",
                              "«%1» qismining oʻz iboralari yoʻq: barcha iboralar"};
constexpr Texts kShowAll{"Show &all phrases", "Показать &все фразы", "&Barcha iboralarni koʻrsatish"};
constexpr Texts kPhraseItem{"Phrase for %1", "Фраза для части «%1»", "«%1» qismi uchun ibora"};
constexpr Texts kFindingItem{"Finding", "Замечание", "Izoh"};
constexpr Texts kFixable{"Enter applies the fix.", "Enter вносит исправление.", "Enter tuzatishni kiritadi."};
constexpr Texts kInsertHint{"Enter inserts the phrase at the cursor.", "Enter вставляет фразу в позицию курсора.",
                            "Enter iborani kursor turgan joyga qoʻyadi."};
constexpr Texts kOpenInCourse{"Open in the &course", "Открыть в &курсе", "&Kursda ochish"};
constexpr Texts kCourseOpening{"Opening section %1 of the course…", "Открывается раздел %1 курса…",
                               "Kursning %1-boʻlimi ochilmoqda…"};
constexpr Texts kNoCourse{"The course program for section %1 is not installed.",
                          "Программа курса с разделом %1 не установлена.",
                          "%1-boʻlim joylashgan kurs dasturi oʻrnatilmagan."};
constexpr Texts kCourseFailed{"The course program %1 did not start.", "Программа курса %1 не запустилась.",
                              "%1 kurs dasturi ishga tushmadi."};
constexpr Texts kLanguage{"Language:", "Язык:", "Til:"};
constexpr Texts kCheckAs{"Check as:", "Проверять как:", "Tekshirish turi:"};
constexpr Texts kUnsaved{"The letter has changes that are not saved. Save them?",
                         "В письме есть несохранённые изменения. Сохранить их?",
                         "Xatda saqlanmagan oʻzgarishlar bor. Saqlaysizmi?"};
// %1 is the path and %2 the reason. Both are filled by one arg call, so a path that itself
// contains "%2" is left as it is.
constexpr Texts kCannotOpen{"Cannot open %1: %2", "Не удалось открыть %1: %2", "%1 ochilmadi: %2"};
constexpr Texts kCannotSave{"Cannot save %1: %2. The letter stays in the window.",
                            "Не удалось сохранить %1: %2. Письмо осталось в окне.",
                            "%1 saqlanmadi: %2. Xat oynada qoldi."};
constexpr Texts kRecoverNew{"A new letter (%1) was not saved when the workshop closed at %2. Recover it?",
                            "Новое письмо (%1) не было сохранено, когда мастерская закрылась в %2. Восстановить его?",
                            "Yangi xat (%1) ustaxona soat %2 da yopilganda saqlanmagan edi. Uni tiklaysizmi?"};
constexpr Texts kRecoverFile{
    "The changes to %1 were not saved when the workshop closed at %2. Recover them?",
    "Изменения в %1 не были сохранены, когда мастерская закрылась в %2. Восстановить их?",
    "%1 faylidagi oʻzgarishlar ustaxona soat %2 da yopilganda saqlanmagan edi. Ularni tiklaysizmi?"};
constexpr Texts kRecover{"&Recover", "&Восстановить", "&Tiklash"};
constexpr Texts kDiscard{"&Discard", "&Удалить", "&Oʻchirish"};
constexpr Texts kChanged{
    "Another program has changed %1 since you opened it. Reload it (your changes in the window are lost), or keep "
    "your text and save it under another name?",
    "Другая программа изменила %1 после того, как вы его открыли. Загрузить файл заново (изменения в окне пропадут) "
    "или оставить ваш текст и сохранить его под другим именем?",
    "Siz ochganingizdan keyin boshqa dastur %1 faylini oʻzgartirdi. Faylni qayta yuklaysizmi (oynadagi oʻzgarishlar "
    "yoʻqoladi) yoki matningizni qoldirib, boshqa nom bilan saqlaysizmi?"};
constexpr Texts kReload{"&Reload", "&Загрузить заново", "&Qayta yuklash"};
constexpr Texts kKeepMine{"&Keep mine", "&Оставить мой текст", "&Oʻz matnimni qoldirish"};
constexpr Texts kLetterMenu{"&Letter", "&Письмо", "&Xat"};
constexpr Texts kCopyAll{"&Copy the whole letter", "&Копировать всё письмо", "Butun xatdan &nusxa olish"};
constexpr Texts kCopied{"The whole letter is copied: paste it where you need it.",
                        "Всё письмо скопировано: вставьте его, куда нужно.",
                        "Butun xatdan nusxa olindi: uni kerakli joyga qoʻying."};
constexpr Texts kExportPdf{"Export to &PDF…", "Экспорт в &PDF…", "&PDF ga eksport…"};
constexpr Texts kPrint{"&Print…", "&Печать…", "&Chop etish…"};
constexpr Texts kNextPlaceholder{"Next &gap to fill […]", "Следующий &пропуск […]", "Keyingi &boʻsh joy […]"};
constexpr Texts kPreviousPlaceholder{"Pre&vious gap to fill […]", "Преды&дущий пропуск […]", "&Oldingi boʻsh joy […]"};
constexpr Texts kAvoid{"✗ avoid: ", "✗ не пишите: ", "✗ yozmang: "};
constexpr Texts kAvoidItem{"A form to avoid", "Форма, которой лучше избегать", "Yozmaslik kerak boʻlgan shakl"};
constexpr Texts kNotInserted{"Not inserted: %1", "Не вставлено: %1", "Qoʻyilmadi: %1"};
constexpr Texts kYourName{"Your &name…", "Ваше &имя…", "&Ismingiz…"};
constexpr Texts kAskName{"Your name, to stand as the author of your letters' PDF files:",
                         "Ваше имя — оно будет указано автором PDF-файлов ваших писем:",
                         "Ismingiz — u xatlaringiz PDF fayllarida muallif sifatida koʻrsatiladi:"};
constexpr Texts kPdfFiles{"PDF files (*.pdf)", "Файлы PDF (*.pdf)", "PDF fayllar (*.pdf)"};
constexpr Texts kCannotExport{"Cannot write %1: %2. The letter stays in the window.",
                              "Не удалось записать %1: %2. Письмо осталось в окне.",
                              "%1 yozilmadi: %2. Xat oynada qoldi."};
constexpr Texts kExported{"The PDF is written: %1", "PDF записан: %1", "PDF yozildi: %1"};
// Qt's own buttons say English: these say the learner's language.
constexpr Texts kOk{"OK", "ОК", "OK"};
constexpr Texts kCancel{"Cancel", "Отмена", "Bekor qilish"};
constexpr Texts kDontSave{"&Don't save", "&Не сохранять", "Saqla&masdan"};
constexpr Texts kTextFiles{"Text files (*.txt)", "Текстовые файлы (*.txt)", "Matn fayllari (*.txt)"};

// The course's look: the menu's magenta and pale yellow, the model letters' ink.
constexpr const char* kStyle = R"(
QMainWindow, QWidget#side { background: #fff8d6; }
QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d82a8f, stop:1 #b8106f);
           border: none; spacing: 8px; padding: 4px; }
QToolBar QLabel { color: white; font-weight: bold; }
QMenuBar { background: #7c0849; color: #fff8d6; }
QMenuBar::item:selected { background: #b8106f; }
QMenu { background: #fff8d6; color: #1c1c1c; }
QMenu::item:selected { background: #b8106f; color: white; }
QPlainTextEdit { background: white; color: #1c1c1c; border: 2px solid #b8106f; border-radius: 4px;
                 font-family: "PT Serif"; font-size: 13pt; selection-background-color: #fff08a;
                 selection-color: #1c1c1c; }
QLabel#panelTitle { color: #b8106f; font-family: "Noto Sans"; font-size: 12pt; font-weight: bold; }
QListWidget { background: white; color: #333333; border: 1px solid #d82a8f; border-radius: 4px;
              font-family: "Noto Sans"; font-size: 10pt; }
QListWidget::item { padding: 4px; border-bottom: 1px solid #fff0a0; }
QListWidget::item:selected { background: #fff08a; color: #1c1c1c; }
QLineEdit { background: white; border: 1px solid #d82a8f; border-radius: 4px; padding: 3px; }
QComboBox { background: #fff8d6; color: #1c1c1c; border: 1px solid #7c0849; border-radius: 4px; padding: 2px 6px; }
QMessageBox, QInputDialog { background: #fff8d6; }
QMessageBox QLabel, QInputDialog QLabel { color: #1c1c1c; }
QPushButton { background: white; color: #1c1c1c; border: 1px solid #b8106f; border-radius: 4px; padding: 4px 12px; }
QPushButton:default { border: 2px solid #b8106f; }
QPushButton:focus { border: 2px solid #1536b0; }
*:focus { outline: none; }
QPlainTextEdit:focus, QListWidget:focus, QLineEdit:focus, QComboBox:focus { border: 2px solid #1536b0; }
QCheckBox { padding: 2px; border: 2px solid transparent; border-radius: 4px; }
QCheckBox:focus { border: 2px solid #1536b0; }
)";

}  // namespace

// book_ has to be declared before panel_, whose phrases are made from it, because members are
// initialised in the order of their declaration. The steps below depend on one another too: the
// editor and side panel exist before layOut places them, the boxes are filled before connectLists
// listens to them, and startAutosave runs before makeStatusLine, which shows a folder refused on
// the way.
Workshop::Workshop(checker::Lang lang, QWidget* parent)
    : QMainWindow(parent), lang_(lang), book_(coursePhrases()), panel_(panelPhrases(book_.phrases)) {
    setStyleSheet(QString::fromLatin1(kStyle));
    makeEditor();
    layOut(makeSide());
    makeToolBar();
    buildMenus();
    startChecking();
    startAutosave();
    watchForChanges();
    connectLists();
    orderTabs();
    connectPanelToCursor();
    makeCourseLink();
    makeStatusLine();
    findPartWhenCursorRests();

    resize(1100, 760);
    fitToScreen();
    // The widgets were made without words. setLang gives them theirs, and it needs the panel, the
    // menus, the status line and the check runner to exist by now.
    setLang(lang);
    fillPhrases();
    newBlank();
}

void Workshop::makeEditor() {
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("letter"));
    editor_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab then moves on to the findings, as orderTabs arranges, and does not put a tab character
    // into the letter.
    editor_->setTabChangesFocus(true);
}

// Builds the right-hand panel and returns it for layOut to place. The labels, the button and the
// check box stay blank until retranslate names them in the learner's language.
QWidget* Workshop::makeSide() {
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("side"));
    auto* sideLayout = new QVBoxLayout(side);
    findingsTitle_ = new QLabel(side);
    findingsTitle_->setObjectName(QStringLiteral("panelTitle"));
    findingList_ = new QListWidget(side);
    findingList_->setObjectName(QStringLiteral("findings"));
    findingList_->setWordWrap(true);
    phrasesTitle_ = new QLabel(side);
    phrasesTitle_->setObjectName(QStringLiteral("panelTitle"));
    phraseSearch_ = new QLineEdit(side);
    phraseSearch_->setObjectName(QStringLiteral("phraseSearch"));
    phraseSearch_->setClearButtonEnabled(true);
    partLabel_ = new QLabel(side);
    partLabel_->setObjectName(QStringLiteral("part"));
    partLabel_->setWordWrap(true);
    showAll_ = new QCheckBox(side);
    showAll_->setObjectName(QStringLiteral("showAll"));
    courseButton_ = new QPushButton(side);
    courseButton_->setObjectName(QStringLiteral("openInCourse"));
    phraseList_ = new QListWidget(side);
    phraseList_->setObjectName(QStringLiteral("phrases"));
    phraseList_->setWordWrap(true);
    phraseList_->setUniformItemSizes(false);
    // Without a horizontal bar, a long phrase has to wrap within the list's width, which differs
    // from row to row; hence also the item sizes that are not uniform.
    phraseList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    findingList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    findingsTitle_->setBuddy(findingList_);
    phrasesTitle_->setBuddy(phraseSearch_);
    sideLayout->addWidget(findingsTitle_);
    // The stretch factors share out the spare height, two parts to the findings and three to the
    // phrases: of 500 spare pixels, about 200 and 300.
    sideLayout->addWidget(findingList_, 2);
    sideLayout->addWidget(phrasesTitle_);
    sideLayout->addWidget(phraseSearch_);
    sideLayout->addWidget(partLabel_);
    sideLayout->addWidget(showAll_);
    sideLayout->addWidget(phraseList_, 3);
    sideLayout->addWidget(courseButton_, 0, Qt::AlignLeft);
    return side;
}

void Workshop::layOut(QWidget* side) {
    auto* splitter = new QSplitter(this);
    auto* editorBox = new QWidget(splitter);
    // The same object name as the side panel's, so that the style sheet's QWidget#side rule
    // colours both halves alike.
    editorBox->setObjectName(QStringLiteral("side"));
    auto* editorLayout = new QVBoxLayout(editorBox);
    editorLayout->addWidget(editor_);
    splitter->addWidget(editorBox);
    splitter->addWidget(side);
    // The splitter has taken over both widgets by now. Factors 3 and 2 give the letter about 60 of
    // every 100 pixels the window gains in width.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    setCentralWidget(splitter);
}

void Workshop::makeToolBar() {
    auto* bar = addToolBar(QString());
    bar->setMovable(false);
    langLabel_ = new QLabel(bar);
    langBox_ = new QComboBox(bar);
    langBox_->setObjectName(QStringLiteral("language"));
    // The language travels as the item's data, and setLang looks it up with findData, so the order
    // in the box need not follow the order of the enum.
    langBox_->addItem(QStringLiteral("Русский"), int(checker::Lang::Ru));
    langBox_->addItem(QStringLiteral("Oʻzbekcha"), int(checker::Lang::Uz));
    langBox_->addItem(QStringLiteral("English"), int(checker::Lang::En));
    langLabel_->setBuddy(langBox_);
    checkKindLabel_ = new QLabel(bar);
    checkKindBox_ = new QComboBox(bar);
    checkKindBox_->setObjectName(QStringLiteral("checkKind"));
    // Added without text but with the CheckAs value as data; retranslate names the items from that
    // value. Listing them from kCheckChoices gives a new choice its place here without a change.
    for (const CheckChoice& choice : kCheckChoices) checkKindBox_->addItem(QString(), int(choice.as));
    checkKindLabel_->setBuddy(checkKindBox_);
    bar->addWidget(langLabel_);
    bar->addWidget(langBox_);
    bar->addSeparator();
    bar->addWidget(checkKindLabel_);
    bar->addWidget(checkKindBox_);
}

void Workshop::startChecking() {
    // Short enough to feel immediate, long enough that a fast typist's burst
    // is checked once.
    checkTimer_.setSingleShot(true);
    checkTimer_.setInterval(40);
    checks_ = new CheckRunner(this);
    connect(&checkTimer_, &QTimer::timeout, this, &Workshop::startCheck);
    connect(checks_, &CheckRunner::done, this, &Workshop::showCheck);
    connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] {
        // What a running check finds is about a text that is gone.
        checks_->invalidate();
        // Starting a running timer begins its 40 ms anew: edits at 0, 30 and 60 ms lead to one
        // check, at 100 ms.
        checkTimer_.start();
    });
    connect(editor_->document(), &QTextDocument::modificationChanged, this, &Workshop::updateTitle);
}

void Workshop::startAutosave() {
    // A copy every few seconds while the letter changes, never mid-keystroke,
    // written on the writer's thread. The first folder the learner alone
    // owns; one refused on the way is said until the window closes.
    for (const std::string& folder : autosaveFolderCandidates()) {
        int err = 0;
        // An empty answer means the folder is accepted, and the search ends there. Otherwise err
        // holds the reason, which is kept for the status line.
        if (checkAutosaveFolder(folder, &err).empty()) {
            autosaveFolder_ = folder;
            break;
        }
        // The first refusal is the one reported. The folder and the error number are joined by a
        // control character, which showAutosaveState splits on again. Keeping the number and not a
        // message lets the reason be worded anew when the language changes.
        if (folderRefusal_.isEmpty()) folderRefusal_ = QString::fromStdString(folder) + u'\x1f' + QString::number(err);
    }
    if (!autosaveFolder_.empty())
        writer_ = std::make_unique<AutosaveWriter>(autosaveFolder_, [this](const AutosaveWriter::Result& result) {
            // The writer reports from its own thread, where widgets may not be touched. The queued
            // call carries a copy of the result to the window's thread, and with this as its
            // context it is dropped if the window is destroyed first.
            QMetaObject::invokeMethod(
                this, [this, result] { autosaveDone(result); }, Qt::QueuedConnection);
        });
    // Set by changes to the text, those made by setText included, which is why setText clears the
    // flag after it has filled the editor.
    connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] { autosaveDirty_ = true; });
    autosaveTimer_.setInterval(kAutosaveMs);
    connect(&autosaveTimer_, &QTimer::timeout, this, &Workshop::postAutosave);
    if (writer_) autosaveTimer_.start();
}

void Workshop::watchForChanges() {
    // Another program's change to the letter's file. An editor that saves by
    // renaming replaces the file the watcher held: it is watched again.
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        // Watched again before the file is looked at, so that a further change made while
        // checkFileOnDisk runs is still signalled.
        watchFile();
        checkFileOnDisk();
    });
}

void Workshop::connectLists() {
    // A click, or Return/Space from the keys, applies a finding. The list is
    // new after each fix, so the second click of a double click would land on
    // the next finding in that row: a click that soon after a fix is ignored.
    connect(findingList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (lastClickFix_.isValid() && lastClickFix_.elapsed() < QApplication::doubleClickInterval()) return;
        // The clock starts only when a fix was written. A finding without one just selects its
        // passage and leaves the rows as they are for the next click, so that click need not be
        // held off.
        if (applyFinding(findingList_->row(item))) lastClickFix_.start();
    });
    findingList_->installEventFilter(this);
    phraseList_->installEventFilter(this);
    editor_->viewport()->installEventFilter(this);
    connect(phraseList_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { insertPhrase(phraseList_->row(item)); });
    connect(phraseSearch_, &QLineEdit::textChanged, this, &Workshop::fillPhrases);
    connect(phraseSearch_, &QLineEdit::returnPressed, this, [this] {
        // Return in the search box takes the current row, else the top one, so typing a few
        // letters and pressing Return inserts the best match. Refilling the list clears its
        // current row, which makes the top one the usual case.
        if (phraseList_->count() > 0) insertPhrase(phraseList_->currentRow() >= 0 ? phraseList_->currentRow() : 0);
    });
    // Listened to only now, with the box already filled: its first addItem moves the index from -1
    // to 0, and that would have called setLang while most of the widgets were still missing.
    connect(langBox_, &QComboBox::currentIndexChanged, this,
            [this](int) { setLang(static_cast<checker::Lang>(langBox_->currentData().toInt())); });
    // The choice is turned into the kind whose rules apply. Picking the report asks for
    // checker::Kind::Informal, and setCheckKind then leaves the report shown, as it already checks
    // by that kind.
    connect(checkKindBox_, &QComboBox::currentIndexChanged, this,
            [this](int) { setCheckKind(checkChoice(shownCheckChoice()).kind); });
}

void Workshop::orderTabs() {
    // Tab from the letter through what is beside it, in reading order.
    QWidget::setTabOrder(editor_, findingList_);
    // Each call puts its second widget right behind its first in the tab chain, so the calls have
    // to follow the chain from front to back.
    QWidget::setTabOrder(findingList_, phraseSearch_);
    QWidget::setTabOrder(phraseSearch_, phraseList_);
    QWidget::setTabOrder(phraseList_, showAll_);
    QWidget::setTabOrder(showAll_, courseButton_);
    QWidget::setTabOrder(courseButton_, langBox_);
    QWidget::setTabOrder(langBox_, checkKindBox_);
}

void Workshop::connectPanelToCursor() {
    // The panel follows the part of the letter the cursor is in.
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, &Workshop::followCursor);
    connect(showAll_, &QCheckBox::toggled, this, &Workshop::setShowAllPhrases);
}

void Workshop::makeCourseLink() {
    // The section that teaches the current phrase: the button, Ctrl+L, or the
    // list's context menu.
    courseAction_ = new QAction(this);
    courseAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    courseAction_->setShortcutContext(Qt::WindowShortcut);
    // Added to the window so that the shortcut works wherever the focus is, and to the list below
    // so that its context menu, made from the list's actions, offers it.
    addAction(courseAction_);
    phraseList_->addAction(courseAction_);
    phraseList_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // With no current row the first phrase is taken. When the list is empty, phraseAt finds
    // nothing at row 0 and openInCourse does nothing.
    const auto openCurrent = [this] { openInCourse(phraseList_->currentRow() >= 0 ? phraseList_->currentRow() : 0); };
    connect(courseAction_, &QAction::triggered, this, openCurrent);
    connect(courseButton_, &QPushButton::clicked, this, openCurrent);
}

void Workshop::makeStatusLine() {
    // Told until read: what was done, and autosave's trouble while it lasts.
    notice_ = new QLabel(statusBar());
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    autosaveProblem_ = new QLabel(statusBar());
    autosaveProblem_->setObjectName(QStringLiteral("autosaveProblem"));
    autosaveProblem_->setWordWrap(true);
    autosaveProblem_->setStyleSheet(QStringLiteral("color: #b3261e; font-weight: bold;"));
    autosaveProblem_->hide();
    // Neither widens the window: a long path wraps (two lines at most) or is
    // cut, and the whole text is in the tooltip.
    autosaveProblem_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    autosaveProblem_->setFixedHeight(2 * autosaveProblem_->fontMetrics().lineSpacing() + 4);
    notice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    notice_->setMinimumHeight(notice_->fontMetrics().lineSpacing() + 4);
    notice_->hide();
    statusBar()->addWidget(notice_, 1);
    statusBar()->addWidget(autosaveProblem_, 2);
    // startAutosave ran before these labels existed, so a folder it had to pass over is shown from
    // here.
    showAutosaveState();
    statusBar()->setSizeGripEnabled(false);
    // A new change makes the last word about the letter old.
    connect(editor_->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (modified) note(QString());
    });
}

void Workshop::findPartWhenCursorRests() {
    // In a long letter the part under the cursor is looked for once the cursor rests.
    partTimer_.setSingleShot(true);
    partTimer_.setInterval(150);
    connect(&partTimer_, &QTimer::timeout, this, &Workshop::takeCursorPart);
}

// Sees the events of both lists and of the editor's viewport before they do. Returning true ends
// the event here; the rest goes on to the base class and the widget, so a double click outside a
// placeholder still selects a word.
bool Workshop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == findingList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            // Without a current row this passes -1, which applyFinding turns down. The key is
            // taken all the same.
            applyFinding(findingList_->currentRow());
            return true;
        }
    }
    // Enter puts the phrase in and the learner back in the letter, whatever
    // the style makes of item activation.
    if (watched == phraseList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (phraseList_->currentRow() >= 0) insertPhrase(phraseList_->currentRow());
            // The list does not get the key, so its itemActivated cannot insert the phrase a
            // second time. That signal still serves the mouse.
            return true;
        }
    }
    // A double click in a placeholder takes it whole, brackets and all.
    if (watched == editor_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QString text = editor_->toPlainText();
        const int at = editor_->cursorForPosition(static_cast<QMouseEvent*>(event)->position().toPoint()).position();
        // A view of the QString's own UTF-16 units, without a copy, so text has to outlive it. Its
        // positions are those of the document's cursor: a paragraph end counts as one in both.
        const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
        if (const auto span = placeholderAt(units, at)) {
            QTextCursor cursor(editor_->document());
            cursor.setPosition(span->start);
            cursor.setPosition(span->start + span->length, QTextCursor::KeepAnchor);
            editor_->setTextCursor(cursor);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Makes the menus without words. Each entry goes into actions_ together with its texts in three
// languages, and retranslate goes through that list, so an action made outside the helper has to
// be added to it or it stays blank.
void Workshop::buildMenus() {
    fileMenu_ = menuBar()->addMenu(QString());
    const auto add = [this](QMenu* menu, const Texts& name, QKeySequence keys, auto slot) {
        QAction* a = menu->addAction(QString());
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, slot);
        actions_.emplace_back(a, name);
        return a;
    };
    add(fileMenu_, kNew, QKeySequence::New, [this] {
        if (maybeSave()) newBlank();
    });
    templateMenu_ = fileMenu_->addMenu(QString());
    for (const LetterKind& kind : letterKinds()) {
        QAction* a = templateMenu_->addAction(QString());
        a->setData(fromUtf8(kind.id));
        // The reference may be kept for the window's life because letterKinds gives entries of a
        // constant table. maybeSave comes first: newLetter replaces the text without asking.
        connect(a, &QAction::triggered, this, [this, &kind] {
            if (maybeSave()) newLetter(kind);
        });
        actions_.emplace_back(a, kind.title);
    }
    add(fileMenu_, kOpen, QKeySequence::Open, [this] { openDialog(); });
    add(fileMenu_, kSave, QKeySequence::Save, [this] { save(); });
    add(fileMenu_, kSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAsDialog(); });
    fileMenu_->addSeparator();
    add(fileMenu_, kQuit, QKeySequence::Quit, [this] { close(); });

    letterMenu_ = menuBar()->addMenu(QString());
    add(letterMenu_, kCopyAll, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { copyAll(); });
    add(letterMenu_, kExportPdf, QKeySequence(Qt::CTRL | Qt::Key_E), [this] { exportPdfDialog(); });
    add(letterMenu_, kPrint, QKeySequence::Print, [this] { printLetter(); });
    letterMenu_->addSeparator();
    // F3 as "find next" in most editors: the next thing to fill in.
    add(letterMenu_, kNextPlaceholder, QKeySequence(Qt::Key_F3), [this] { goToPlaceholder(true); });
    add(letterMenu_, kPreviousPlaceholder, QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { goToPlaceholder(false); });
    letterMenu_->addSeparator();
    add(letterMenu_, kYourName, QKeySequence(), [this] { askLearnerName(); });

    // The menu from the keys whatever the keyboard's layout: F10, and Alt+F
    // also where the menu's own letter is Cyrillic or another one.
    const auto openMenu = [this] {
        menuBar()->setFocus();
        menuBar()->setActiveAction(fileMenu_->menuAction());
    };
    auto* templates = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    connect(templates, &QShortcut::activated, this, [this] { showKinds(); });
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, openMenu);
    // Kept as a member, unlike the other two shortcuts, because retranslate switches it on and off
    // with the language.
    altF_ = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), this);
    connect(altF_, &QShortcut::activated, this, openMenu);
}

// Gives the fixed texts of the window their words in lang_. The two lists are not filled here:
// setLang follows with fillPhrases and refreshCheck, since their rows depend on the language as
// well.
void Workshop::retranslate() {
    fileMenu_->setTitle(inLang(kFile, lang_));
    // Alt+F claimed twice in one window would be ambiguous to Qt, and neither would open the menu.
    // The extra shortcut is therefore on just for a title that lacks a Latin "&F", as the Russian
    // one does.
    altF_->setEnabled(!fileMenu_->title().startsWith(QStringLiteral("&F")));
    templateMenu_->setTitle(inLang(kFromTemplate, lang_));
    letterMenu_->setTitle(inLang(kLetterMenu, lang_));
    for (auto& [action, text] : actions_) action->setText(inLang(text, lang_));
    findingsTitle_->setText(inLang(kFindings, lang_));
    phrasesTitle_->setText(inLang(kPhrases, lang_));
    phraseSearch_->setPlaceholderText(inLang(kSearch, lang_));
    phraseSearch_->setAccessibleName(inLang(kSearch, lang_));
    findingList_->setAccessibleName(inLang(kFindings, lang_));
    findingList_->setAccessibleDescription(inLang(kFixable, lang_));
    editor_->setAccessibleName(inLang(kLetter, lang_));
    editor_->setAccessibleDescription(inLang(kStartHint, lang_));
    editor_->setPlaceholderText(inLang(kStartHint, lang_));
    phraseList_->setAccessibleName(inLang(kPhrases, lang_));
    phraseList_->setAccessibleDescription(inLang(kInsertHint, lang_));
    showAll_->setText(inLang(kShowAll, lang_));
    courseButton_->setText(inLang(kOpenInCourse, lang_) + QStringLiteral("  (Ctrl+L)"));
    courseAction_->setText(inLang(kOpenInCourse, lang_));
    langLabel_->setText(inLang(kLanguage, lang_));
    checkKindLabel_->setText(inLang(kCheckAs, lang_));
    for (int i = 0; i < checkKindBox_->count(); ++i)
        checkKindBox_->setItemText(i, inLang(checkChoice(CheckAs(checkKindBox_->itemData(i).toInt())).name, lang_));
    // The autosave trouble is stored as error numbers, so it can be put into the new language
    // here.
    showAutosaveState();
    updateTitle();
}

// False without a translator and also with one that loaded nothing, as when Qt's translation files
// are not installed.
bool Workshop::qtDialogsTranslated() const {
    return qtTexts_ != nullptr && !qtTexts_->isEmpty();
}

// Besides the texts of the window it changes Qt's translator, the translations in the phrase list
// and the checker's messages, which is why a check runs again although the letter is the same.
void Workshop::setLang(checker::Lang lang) {
    lang_ = lang;
    // Qt's own dialogs from Qt's translations (qt6-translations-l10n). Qt has
    // none in Uzbek: those dialogs stay in English for Uzbek readers rather
    // than in Russian, which not every one of them reads.
    if (qtTexts_ != nullptr) {
        QCoreApplication::removeTranslator(qtTexts_);
        delete qtTexts_;
        qtTexts_ = nullptr;
    }
    if (lang == checker::Lang::Ru) {
        qtTexts_ = new QTranslator(this);
        if (qtTexts_->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTexts_);
    }
    const int index = langBox_->findData(int(lang));
    // Setting the index calls setLang a second time through the box's signal. By then the index
    // matches, so the round ends there; without the test a call from the program and one from the
    // box would not be told apart.
    if (langBox_->currentIndex() != index) langBox_->setCurrentIndex(index);
    retranslate();
    fillPhrases();
    refreshCheck();
}

// May be called by the program or by the box. showCheckChoice changes the box when its choice does
// not check by this kind; that calls back here once, with the same kind, and then finds nothing to
// change.
void Workshop::setCheckKind(checker::Kind kind) {
    checkKind_ = kind;
    showCheckChoice(checkChoiceFor(kind, shownCheckChoice()));
    refreshCheck();
}

CheckAs Workshop::shownCheckChoice() const {
    return CheckAs(checkKindBox_->currentData().toInt());
}

void Workshop::showCheckChoice(CheckAs as) {
    const int index = checkKindBox_->findData(int(as));
    if (checkKindBox_->currentIndex() != index) checkKindBox_->setCurrentIndex(index);
}

// Replaces the letter and declares it unchanged. The order matters: setPlainText announces a
// change, which sets autosaveDirty_ and starts the check timer, so the flags are cleared after it.
// Callers set path_ and kind_ beforehand where the title should show them, and recover marks the
// text as modified afterwards.
void Workshop::setText(const QString& text) {
    editor_->setPlainText(text);
    editor_->document()->setModified(false);
    // The window now holds what the file or template says: no copy needed.
    if (writer_) writer_->remove();
    autosaveDirty_ = false;
    refreshCheck();
    updateTitle();
}

// path_ is emptied before watchFile, which then drops the old file from the watcher and adds none.
// Unsaved text is replaced without a question, so the menu calls maybeSave first. The kind the
// text is checked as stays as it was.
void Workshop::newBlank() {
    path_.clear();
    form_ = {};
    conflict_ = false;
    watchFile();
    kind_ = nullptr;
    setText(QString());
    fillPhrases();
    editor_->setFocus();
}

// Starts a letter from a template, which like a blank one has no file, so the first save asks for
// a name. The caller has dealt with unsaved text.
void Workshop::newLetter(const LetterKind& kind) {
    path_.clear();
    form_ = {};
    conflict_ = false;
    watchFile();
    kind_ = &kind;
    {
        // The choice is set before the kind and without its signal. For the report this matters:
        // its kind is checker::Kind::Informal, and with the letter still shown, setCheckKind would
        // pick the informal e-mail. With the report already shown, it stays. The blocker also
        // saves a check of the old text.
        const QSignalBlocker quiet(checkKindBox_);
        showCheckChoice(kind.checkAs);
    }
    setCheckKind(kind.check);
    setText(fromUtf8(kind.text));
    // Filled after kind_ and checkKind_ are set, because the panel ranks the phrases of the
    // template's own section first and judges them by the kind of text.
    fillPhrases();
    // The cursor on the first placeholder, selected, so typing replaces it.
    QTextCursor cursor(editor_->document());
    const auto marks = placeholders(kind.text);
    if (!marks.empty()) {
        // The template's offsets count UTF-8 bytes and the cursor counts UTF-16 units, so the text
        // before the mark is converted and measured. The two agree for plain ASCII and part at a
        // character such as "ʻ", which is two bytes but one unit.
        const QString before = fromUtf8(kind.text.substr(0, marks.front().offset));
        const QString mark = fromUtf8(kind.text.substr(marks.front().offset, marks.front().length));
        cursor.setPosition(int(before.size()));
        cursor.setPosition(int(before.size() + mark.size()), QTextCursor::KeepAnchor);
    }
    editor_->setTextCursor(cursor);
    editor_->setFocus();
}

// Files and autosave copies are written from this text. The checks, the PDF and the clipboard take
// toPlainText, which replaces characters one for one, so a position found in one text holds in the
// other.
QString Workshop::letterText() const {
    // toPlainText would make a no-break space a space and a line separator a
    // line break: the learner's bytes, lost.
    return editor_->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

QString Workshop::notice() const {
    return notice_->text();
}

QString Workshop::autosaveProblem() const {
    // isVisibleTo asks whether the label would show if the window did, so the answer is right
    // before the window is up as well. The cast is there because Qt takes a non-const widget,
    // which it does not change.
    return autosaveProblem_->isVisibleTo(const_cast<Workshop*>(this)) ? autosaveProblem_->text() : QString();
}

// An empty text hides the line, which is how a new change to the letter clears it.
void Workshop::note(const QString& what) {
    notice_->setText(what);
    notice_->setToolTip(what);
    notice_->setVisible(!what.isEmpty());
}

void Workshop::setAutosaveProblem(const QString& what) {
    autosaveProblem_->setText(what);
    autosaveProblem_->setToolTip(what);
    autosaveProblem_->setVisible(!what.isEmpty());
}

// Shrinks the window to the screen's free area and moves it inside. On a free area of 1024 by 740,
// before the window is shown, 1100 by 760 becomes 1016 by 706: the guessed frame takes 8 and 34.
// It does not enlarge a window that already fits.
void Workshop::fitToScreen() {
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr) return;
    const QRect free = shown->availableGeometry();
    // The frame the window manager adds: known once shown, else a usual one.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(2 * 4, 30 + 4);
    const QSize fits(std::min(width(), free.width() - frame.width()),
                     std::min(height(), free.height() - frame.height()));
    if (fits != size()) resize(fits);
    QRect outer(frameGeometry().topLeft(), fits + frame);
    if (!free.contains(outer)) {
        // QRect's right edge is left + width - 1, hence the + 1: an outer width of 1024 on a free
        // area of 0..1023 gives 0. The inner max keeps clamp's upper bound from falling below its
        // lower one when the window is wider than the screen, which clamp does not allow.
        outer.moveLeft(std::clamp(outer.left(), free.left(), std::max(free.left(), free.right() - outer.width() + 1)));
        outer.moveTop(std::clamp(outer.top(), free.top(), std::max(free.top(), free.bottom() - outer.height() + 1)));
        move(outer.topLeft());
    }
}

void Workshop::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Once the window manager has framed it: the frame's true size.
    if (!event->spontaneous()) QTimer::singleShot(0, this, &Workshop::fitToScreen);
}

// Leaves without the question closeEvent asks, and without its removal of the copy, since exit
// ends the event loop and closes no window. The flag is set by force because the last timer tick
// may have cleared it. An unmodified letter just waits for what the writer still has to do, such
// as removing an old copy.
void Workshop::keepCopyAndQuit() {
    autosaveTimer_.stop();
    if (editor_->document()->isModified()) {
        autosaveDirty_ = true;
        autosaveNow();
    } else if (writer_) {
        writer_->flush();
    }
    // No question now: the copy is offered at the next start.
    QCoreApplication::exit(0);
}

void Workshop::tell(const QString& what) {
    // Window-modal, not a nested event loop: the letter stays in view and
    // the caller carries on.
    auto* box = new QMessageBox(QMessageBox::Warning, inLang(kTitle, lang_), what, QMessageBox::Ok, this);
    box->button(QMessageBox::Ok)->setText(inLang(kOk, lang_));
    box->setObjectName(QStringLiteral("problem"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Reads the file before it changes a member, so a failed or declined open leaves the letter in the
// window as it was. Unsaved text is not asked about here: openDialog does that through maybeSave,
// and a reload gives it up on purpose. False means that nothing was opened, and unless the learner
// cancelled, the reason has been told.
bool Workshop::openFile(const QString& path) {
    const std::string native = QFile::encodeName(path).toStdString();
    std::string why;
    int err = 0;
    TextForm form;
    // Read at most the size a letter has; a larger file only once the learner says so.
    auto text = readLetter(native, why, &err, &form, kAskAboveBytes);
    // The first read gave up at the smaller limit. After the learner agrees it is read again up to
    // kMaxLetterBytes, and a failure of that second read is reported below like any other. Cancel
    // is the default, so Enter does not load a huge file.
    if (!text && err == EFBIG) {
        QMessageBox box(QMessageBox::Question, inLang(kTitle, lang_),
                        inLang(words::kLargeFile, lang_)
                            .arg(path)
                            .arg(double(QFileInfo(path).size()) / (1024.0 * 1024.0), 0, 'f', 1),
                        QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("large"));
        QPushButton* open = box.addButton(inLang(words::kOpenAnyway, lang_), QMessageBox::AcceptRole);
        open->setObjectName(QStringLiteral("open"));
        QPushButton* cancel = box.addButton(inLang(kCancel, lang_), QMessageBox::RejectRole);
        cancel->setObjectName(QStringLiteral("cancel"));
        box.setDefaultButton(cancel);
        box.exec();
        if (box.clickedButton() != open) return false;
        text = readLetter(native, why, &err, &form, kMaxLetterBytes);
    }
    if (!text) {
        tell(inLang(kCannotOpen, lang_).arg(path, QString::fromStdString(explainError(err, lang_))));
        return false;
    }
    path_ = path;
    kind_ = nullptr;
    conflict_ = false;
    form_ = form;
    // The stamp is what later saves and the watcher compare the file with, so it is renewed
    // together with path_.
    stamp_ = stampOf(native);
    watchFile();
    setText(QString::fromStdString(*text));
    editor_->moveCursor(QTextCursor::End);
    editor_->setFocus();
    // The next start without arguments opens this letter again.
    rememberLetter();
    return true;
}

bool Workshop::saveTo(const QString& path) {
    return writeFile(path, false);
}

// Writes the letter and, once that has worked, makes path the window's file. True means the text
// is on disk; on false the window keeps its text, its modified state and its file, unless saving
// elsewhere was attempted from the read-only question. overwriteConfirmed skips the check for
// another program's change and is passed by the save dialog.
bool Workshop::writeFile(const QString& path, bool overwriteConfirmed) {
    const std::string native = QFile::encodeName(path).toStdString();
    // Never over another program's change the learner has not seen; a name
    // chosen in the save dialog, which asks before replacing, is theirs.
    if (!overwriteConfirmed && !path_.isEmpty() && QFileInfo(path) == QFileInfo(path_)) {
        // An earlier unanswered conflict counts without looking at the disk again. The question
        // opens without waiting, so this save has failed by the time it is answered, and a caller
        // such as maybeSave does not go on to replace the text.
        if (conflict_ || changeSince(stamp_, stampOf(native)) == FileChange::Changed) {
            conflict_ = true;
            askAboutChange();
            return false;
        }
    }
    std::string why;
    int err = 0;
    WriteOptions options;
    // The byte order mark and line ending the file came with, so that the save puts them back.
    options.form = form_;
    const std::string text = letterText().toStdString();
    bool written = writeLetter(native, text, why, &err, options);
    if (!written && err == kErrReadOnlyLetter) {
        // Read-only on purpose, perhaps: replaced only when the learner says so.
        QMessageBox box(QMessageBox::Question, inLang(kTitle, lang_), inLang(words::kReadOnly, lang_).arg(path),
                        QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("readOnly"));
        QPushButton* replace = box.addButton(inLang(words::kReplace, lang_), QMessageBox::AcceptRole);
        replace->setObjectName(QStringLiteral("replace"));
        QPushButton* elsewhere = box.addButton(inLang(words::kSaveElsewhere, lang_), QMessageBox::ActionRole);
        elsewhere->setObjectName(QStringLiteral("saveAs"));
        QPushButton* cancel = box.addButton(inLang(kCancel, lang_), QMessageBox::RejectRole);
        cancel->setObjectName(QStringLiteral("cancel"));
        box.setDefaultButton(elsewhere);
        box.exec();
        // The dialog calls writeFile again with the new name, and its answer is this save's
        // answer. Nothing below may run then, as it would take the read-only path for the letter's
        // file.
        if (box.clickedButton() == elsewhere) return saveAsDialog();
        if (box.clickedButton() != replace) return false;
        options.replaceReadOnly = true;
        // The same text is written again, this time with leave to replace the read-only file.
        // Another failure is told just below.
        written = writeLetter(native, text, why, &err, options);
    }
    if (!written) {
        tell(inLang(kCannotSave, lang_).arg(path, QString::fromStdString(explainError(err, lang_))));
        return false;
    }
    path_ = path;
    conflict_ = false;
    // Taken after the write: the watcher also reports this window's own save, and checkFileOnDisk
    // then finds the stamp unchanged and asks nothing.
    stamp_ = stampOf(native);
    watchFile();
    editor_->document()->setModified(false);
    // Saved: the copy goes now, so that no kill after this offers it back.
    if (writer_) {
        writer_->remove();
        writer_->flush();
    }
    autosaveDirty_ = false;
    // The file holds the letter now: left copies taken into the window are not needed.
    for (const std::string& left : dropOnCopy_) dropAutosave(left);
    dropOnCopy_.clear();
    updateTitle();
    rememberLetter();
    // Only now, with the file written and flushed.
    note(inLang(words::kSaved, lang_).arg(path));
    return true;
}

// Gives the window's text a file name without reading or writing the file. The stamp is taken as
// the file is now, so a later save compares against this moment, and the form goes back to plain
// "\n" without a mark.
void Workshop::setFilePath(const QString& path) {
    path_ = path;
    form_ = {};
    conflict_ = false;
    stamp_ = stampOf(QFile::encodeName(path).toStdString());
    watchFile();
    updateTitle();
}

// With a conflict standing, Save goes through the dialog, where the learner may still choose the
// same name: the dialog asks before replacing it, and writeFile then counts that as agreed.
bool Workshop::save() {
    return path_.isEmpty() || conflict_ ? saveAsDialog() : saveTo(path_);
}

// At most one file is watched: the old one goes before the new one is added. A file that does not
// exist is left out, since the watcher cannot hold a path with nothing there.
void Workshop::watchFile() {
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    if (!path_.isEmpty() && QFileInfo::exists(path_)) watcher_->addPath(path_);
}

void Workshop::checkFileOnDisk() {
    // A conflict that stands has already been put to the learner; further changes to the file add
    // nothing until it is settled.
    if (path_.isEmpty() || conflict_) return;
    const FileStamp now = stampOf(QFile::encodeName(path_).toStdString());
    switch (changeSince(stamp_, now)) {
        case FileChange::None:  // touched, or written with the same bytes
            stamp_ = now;
            return;
        case FileChange::Removed:  // the window's text is all there is, and Save writes it back
            stamp_ = now;
            // Marked as modified so that closing the window asks, although the learner has typed
            // nothing since the last save.
            editor_->document()->setModified(true);
            return;
        case FileChange::Changed:
            conflict_ = true;
            askAboutChange();
            return;
    }
}

void Workshop::askAboutChange() {
    // A save and the watcher can both come here for the same change, so a box already on screen is
    // left to do the asking. Visibility is tested because a closed box remains a child until Qt
    // deletes it.
    for (QMessageBox* shown : findChildren<QMessageBox*>(QStringLiteral("changed")))
        if (shown->isVisible()) return;
    auto* box = new QMessageBox(QMessageBox::Warning, inLang(kTitle, lang_), inLang(kChanged, lang_).arg(path_),
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("changed"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* reload = box->addButton(inLang(kReload, lang_), QMessageBox::AcceptRole);
    reload->setObjectName(QStringLiteral("reload"));
    QPushButton* keep = box->addButton(inLang(kKeepMine, lang_), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("keep"));
    box->setDefaultButton(keep);
    connect(reload, &QPushButton::clicked, this, &Workshop::reloadFile);
    connect(keep, &QPushButton::clicked, this, &Workshop::keepMine);
    box->open();
}

// openFile forgets the template, so it is kept aside and put back: the same letter still belongs
// to that kind, which ranks the phrases and names the PDF. If the file cannot be read, conflict_
// stays set and Save still goes to another name.
void Workshop::reloadFile() {
    const QString path = path_;
    const LetterKind* kind = kind_;
    if (openFile(path)) {
        kind_ = kind;
        updateTitle();
    }
}

void Workshop::keepMine() {
    // The window's text differs from the file now whatever it was before:
    // Save goes to another name.
    conflict_ = true;
    editor_->document()->setModified(true);
    // setModified alone does not announce a change of the text, so the flag is set by hand and the
    // next tick takes a copy.
    autosaveDirty_ = true;
}

bool Workshop::saveAsDialog() {
    QString path =
        QFileDialog::getSaveFileName(this, inLang(kSaveAs, lang_).remove(u'&'), path_, inLang(kTextFiles, lang_));
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
    // The dialog asked before replacing an existing file.
    return writeFile(path, true);
}

void Workshop::openDialog() {
    if (!maybeSave()) return;
    const QString path =
        QFileDialog::getOpenFileName(this, inLang(kOpen, lang_).remove(u'&'), QString(), inLang(kTextFiles, lang_));
    if (!path.isEmpty()) openFile(path);
}

// True when the text may be replaced: it had no changes, was saved, or was given up by choice. A
// save that fails or whose dialog is cancelled gives false like Cancel does, so the caller stops
// and the letter remains.
bool Workshop::maybeSave() {
    if (!editor_->document()->isModified()) return true;
    QMessageBox box(QMessageBox::Question, inLang(kTitle, lang_), inLang(kUnsaved, lang_),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("unsaved"));
    box.setDefaultButton(QMessageBox::Save);
    box.button(QMessageBox::Save)->setObjectName(QStringLiteral("save"));
    box.button(QMessageBox::Save)->setText(inLang(kSave, lang_));
    box.button(QMessageBox::Discard)->setObjectName(QStringLiteral("discard"));
    box.button(QMessageBox::Discard)->setText(inLang(kDontSave, lang_));
    box.button(QMessageBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    box.button(QMessageBox::Cancel)->setText(inLang(kCancel, lang_));
    const auto answer = box.exec();
    if (answer == QMessageBox::Save) return save();
    return answer == QMessageBox::Discard;
}

void Workshop::closeEvent(QCloseEvent* event) {
    if (maybeSave()) {
        // Saved or turned down on purpose: nothing to offer back.
        autosaveTimer_.stop();
        // With the timer stopped and the flag cleared, no later tick can write a copy again after
        // it is removed. The flush waits until the removal is done, before the window goes.
        autosaveDirty_ = false;
        if (writer_) {
            writer_->remove();
            writer_->flush();
        }
        event->accept();
    } else {
        event->ignore();
    }
}

void Workshop::copyAll() {
    QApplication::clipboard()->setText(editor_->toPlainText());
    note(inLang(kCopied, lang_));
}

void Workshop::showKinds(int waits) {
    // At the cursor, so only once the window system has put the window up
    // (a second at most).
    if ((windowHandle() == nullptr || !windowHandle()->isExposed()) && waits < 20) {
        QTimer::singleShot(50, this, [this, waits] { showKinds(waits + 1); });
        return;
    }
    templateMenu_->popup(editor_->mapToGlobal(editor_->cursorRect().bottomLeft()));
}

// Started with neither a kind nor a file: a letter a killed window left comes
// first, else the letter last opened or saved, else the choice of kinds.
void Workshop::startWithoutArguments() {
    if (!autosaveFolder_.empty() && !leftAutosaves(autosaveFolder_).empty()) {
        offerRecovery();
        return;
    }
    const QString last = lastLetter();
    // The isFile test passes over a letter deleted or moved since, without an error box at the
    // start. When the file is there but does not open, or the learner declines a large one, the
    // choice of kinds follows.
    if (!last.isEmpty() && QFileInfo(last).isFile() && openFile(last)) return;
    showKinds();
}

QString Workshop::lastLetter() {
    return QSettings(QStringLiteral("kestu"), QStringLiteral("letters"))
        .value(QStringLiteral("lastLetter"))
        .toString();
}

void Workshop::rememberLetter() const {
    // Stored as an absolute path, so that the next start finds it from whatever folder the program
    // is run in.
    if (!path_.isEmpty())
        QSettings(QStringLiteral("kestu"), QStringLiteral("letters"))
            .setValue(QStringLiteral("lastLetter"), QFileInfo(path_).absoluteFilePath());
}

QString Workshop::learnerName() {
    return QSettings(QStringLiteral("kestu"), QStringLiteral("letters"))
        .value(QStringLiteral("learnerName"))
        .toString();
}

void Workshop::setLearnerName(const QString& name) {
    QSettings(QStringLiteral("kestu"), QStringLiteral("letters")).setValue(QStringLiteral("learnerName"), name);
}

bool Workshop::askLearnerName() {
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("learnerName"));
    dialog.setWindowTitle(inLang(kTitle, lang_));
    dialog.setLabelText(inLang(kAskName, lang_));
    dialog.setTextValue(learnerName());
    dialog.setOkButtonText(inLang(kOk, lang_));
    dialog.setCancelButtonText(inLang(kCancel, lang_));
    if (dialog.exec() != QDialog::Accepted) return false;
    // An accepted empty field stores an empty name, which pdfAuthor treats as no name at all.
    // Cancel leaves the stored one alone.
    setLearnerName(dialog.textValue().trimmed());
    return true;
}

QString Workshop::pdfTitle() const {
    // A PDF without a template is titled by what the text is checked as.
    const std::string_view kind = kind_ != nullptr ? kind_->title.en : checkChoice(shownCheckChoice()).title;
    return QString::fromStdString(letterTitle(editor_->toPlainText().toStdString(), checkKind_, kind));
}

QString Workshop::pdfAuthor() const {
    const std::string name = signedName(editor_->toPlainText().toStdString(), checkKind_);
    // The name signed under the letter comes before the stored one, so a letter written for
    // someone else carries that person's name as its author.
    return name.empty() ? learnerName() : QString::fromStdString(name);
}

bool Workshop::exportPdf(const QString& path) {
    // Asked once, and only for a letter signed by no one; a learner who
    // turns it down gets a PDF without an author.
    if (pdfAuthor().isEmpty()) askLearnerName();
    int err = 0;
    // The author is worked out again here, because the question above may just have stored a name.
    if (!writeLetterPdf(path, editor_->toPlainText(), pdfTitle(), pdfAuthor(), err)) {
        tell(inLang(kCannotExport, lang_).arg(path, QString::fromStdString(explainError(err, lang_))));
        return false;
    }
    statusBar()->showMessage(inLang(kExported, lang_).arg(path), 6000);
    return true;
}

void Workshop::exportPdfDialog() {
    // The suggestion stands beside the letter, with just the last suffix replaced:
    // "/a/letter.v2.txt" gives "/a/letter.v2.pdf". A letter without a file gets no suggestion.
    const QString suggested =
        path_.isEmpty() ? QString()
                        : QFileInfo(path_).path() + u'/' + QFileInfo(path_).completeBaseName() + QStringLiteral(".pdf");
    QString path =
        QFileDialog::getSaveFileName(this, inLang(kExportPdf, lang_).remove(u'&'), suggested, inLang(kPdfFiles, lang_));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    exportPdf(path);
}

void Workshop::printLetter() {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from the letter's A4 page; printTo puts the
    // margins back after it.
    printer.setPageLayout(letterPageLayout());
    printer.setDocName(pdfTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("print"));
    if (dialog.exec() == QDialog::Accepted) printTo(printer);
}

void Workshop::printTo(QPrinter& printer) {
    // The dialog may have changed the paper; the letter keeps its margins.
    printer.setPageMargins(letterPageLayout().margins(), QPageLayout::Millimeter);
    paintLetter(printer, editor_->toPlainText());
}

AutosaveOrigin Workshop::autosaveOrigin() const {
    AutosaveOrigin origin;
    // Absolute, because the copy is read by a later run that may start in another folder, and
    // offerRecovery compares it with an absolute path. A letter without a file leaves it empty and
    // is known by its kind.
    if (!path_.isEmpty()) origin.file = QFileInfo(path_).absoluteFilePath().toStdString();
    if (kind_ != nullptr) origin.kind = std::string(kind_->id);
    return origin;
}

AutosaveBase Workshop::autosaveBase() const {
    // What the file was when the window read or wrote it: recovery tells
    // from it whether another program changed the file since.
    AutosaveBase base;
    base.stamp = stamp_;
    base.form = form_;
    return base;
}

// Runs at each timer tick and does nothing unless the text changed since the last one. The flag is
// cleared before the job is handed over; autosaveDone sets it again if the write fails. A letter
// brought back to its saved state, by undo for instance, has its copy removed.
void Workshop::postAutosave() {
    if (!autosaveDirty_ || !writer_) return;
    autosaveDirty_ = false;
    if (!editor_->document()->isModified())
        writer_->remove();
    else
        writer_->post(autosaveOrigin(), letterText().toStdString(), autosaveBase());
}

// Takes the copy and waits for it. The result goes to autosaveDone directly, since the queued
// report arrives later and is then passed over by its serial. True means a copy was written, not
// that an old one was removed.
bool Workshop::autosaveNow() {
    if (!autosaveDirty_ || !writer_) return false;
    const bool modified = editor_->document()->isModified();
    postAutosave();
    writer_->flush();
    const AutosaveWriter::Result result = writer_->last();
    autosaveDone(result);
    return modified && result.err == 0;
}

QString Workshop::autosavePath() const {
    return writer_ ? QString::fromStdString(writer_->path()) : QString();
}

void Workshop::autosaveDone(const AutosaveWriter::Result& result) {
    // A report that comes after a newer result was taken in says nothing new.
    if (result.serial <= autosaveHeard_) return;
    autosaveHeard_ = result.serial;
    if (result.err != 0) {
        // Tried again at the next tick; the letter itself is in the window.
        autosaveDirty_ = true;
        writeErr_ = result.err;
    } else {
        writeErr_ = 0;
        // Left copies go once this window's own copy holds their text. A result that only removed
        // a copy proves no such thing, so it does not release them.
        if (!result.removed) {
            for (const std::string& left : dropOnCopy_) dropAutosave(left);
            dropOnCopy_.clear();
        }
    }
    showAutosaveState();
}

void Workshop::showAutosaveState() {
    QString refusal;
    if (!folderRefusal_.isEmpty()) {
        // Takes apart what startAutosave joined: the part before the control character is the
        // folder, the part after it the error number.
        const QString folder = folderRefusal_.section(u'\x1f', 0, 0);
        const QString why = QString::fromStdString(explainError(folderRefusal_.section(u'\x1f', 1).toInt(), lang_));
        refusal =
            autosaveFolder_.empty()
                ? inLang(words::kAutosaveOff, lang_).arg(folder + QStringLiteral(": ") + why)
                : inLang(words::kAutosaveElsewhere, lang_).arg(folder, why, QString::fromStdString(autosaveFolder_));
    }
    // A failed write comes before a refused folder. Once a write works again, the refusal returns,
    // as it holds for as long as the window is open. With neither, the text is empty and the label
    // hides.
    setAutosaveProblem(
        writeErr_ == 0
            ? refusal
            : inLang(words::kAutosaveFailed, lang_).arg(QString::fromStdString(explainError(writeErr_, lang_))));
}

void Workshop::offerRecovery(const QString& file) {
    offers_ = autosaveFolder_.empty() ? std::vector<LeftAutosave>{} : leftAutosaves(autosaveFolder_);
    if (!file.isEmpty()) {
        const std::string wanted = QFileInfo(file).absoluteFilePath().toStdString();
        // Copies of the wanted file move to the front, so they are offered first; within both
        // groups the order stays as leftAutosaves gave it.
        std::stable_partition(offers_.begin(), offers_.end(),
                              [&](const LeftAutosave& a) { return a.content.origin.file == wanted; });
    }
    offerNext();
}

// Offers the left copies one at a time. A discarded one leads to the next question; once one is
// taken the others are let go for this run, as the window can hold a single letter.
void Workshop::offerNext() {
    if (offers_.empty()) return;
    const LeftAutosave left = offers_.front();
    offers_.erase(offers_.begin());
    // The time is in nanoseconds and Qt wants milliseconds, hence the division by 1000000. A copy
    // made today is told by its hour alone, an older one with its date.
    const QDateTime copied = QDateTime::fromMSecsSinceEpoch(left.mtimeNs / 1000000);
    const QString when = copied.toString(copied.date() == QDate::currentDate() ? QStringLiteral("HH:mm")
                                                                               : QStringLiteral("HH:mm, dd.MM.yyyy"));
    const QString file = QString::fromStdString(left.content.origin.file);
    // The file changed since the copy, or cannot be read to tell: the
    // learner keeps the copy, the file, or both.
    const bool choose = left.letter == LetterState::Changed || left.letter == LetterState::Unreadable;
    QString what;
    switch (left.letter) {
        case LetterState::NoFile: {
            // Null when the letter had no template or its id is not in the table; it is then
            // called a new letter.
            const LetterKind* kind = findLetterKind(left.content.origin.kind);
            what = inLang(kRecoverNew, lang_).arg(kind ? inLang(kind->title, lang_) : inLang(kUntitled, lang_), when);
            break;
        }
        case LetterState::Unchanged:
            what = inLang(kRecoverFile, lang_).arg(file, when);
            break;
        case LetterState::Changed:
            what = inLang(words::kRecoverChanged, lang_).arg(file, when);
            break;
        case LetterState::Missing:
            what = inLang(words::kRecoverMissing, lang_).arg(file, when);
            break;
        case LetterState::Unreadable:
            what = inLang(words::kRecoverUnreadable, lang_).arg(file, when);
            break;
    }
    if (!offers_.empty()) what += QStringLiteral("\n\n") + inLang(words::kMoreWaiting, lang_).arg(offers_.size());
    auto* box = new QMessageBox(QMessageBox::Question, inLang(kTitle, lang_), what, QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("recovery"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* recoverButton =
        box->addButton(inLang(choose ? words::kKeepCopy : kRecover, lang_), QMessageBox::AcceptRole);
    recoverButton->setObjectName(QStringLiteral("recover"));
    QPushButton* bothButton = nullptr;
    if (choose) {
        bothButton = box->addButton(inLang(words::kKeepBoth, lang_), QMessageBox::AcceptRole);
        bothButton->setObjectName(QStringLiteral("both"));
    }
    QPushButton* discardButton =
        box->addButton(inLang(choose ? words::kKeepFile : kDiscard, lang_), QMessageBox::DestructiveRole);
    discardButton->setObjectName(QStringLiteral("discard"));
    // Where the copy and the file may differ, Enter keeps both, the choice that loses neither
    // text.
    box->setDefaultButton(choose ? bothButton : recoverButton);
    // left is captured by value: this function returns while the box is still open, and offers_ no
    // longer has the entry.
    connect(box, &QMessageBox::buttonClicked, this, [this, left, recoverButton, bothButton](QAbstractButton* button) {
        if (button == recoverButton || (bothButton != nullptr && button == bothButton)) {
            if (button == recoverButton)
                recover(left);
            else
                keepBeside(left);
            // The window holds that letter now; the others wait for the next start.
            offers_.clear();
        } else {
            dropAutosave(left.path);
        }
        // The next one after this box has gone.
        QTimer::singleShot(0, this, &Workshop::offerNext);
    });
    box->open();
}

void Workshop::recover(const LeftAutosave& left) {
    const LetterKind* kind = findLetterKind(left.content.origin.kind);
    if (kind != nullptr) setCheckKind(kind->check);
    // setText comes before the file's members and flags because it removes this window's own copy
    // and clears the modified state; the lines below set up again what belongs to the recovered
    // letter.
    setText(QString::fromStdString(left.content.text));
    path_ = QString::fromStdString(left.content.origin.file);
    kind_ = kind;
    form_ = left.content.base.form;
    // The file as it is now is what the recovered text replaces on saving.
    conflict_ = false;
    stamp_ = stampOf(left.content.origin.file);
    watchFile();
    fillPhrases();
    // Unsaved changes to that letter, copied at once under this window's
    // name; the left copy goes only once that copy is written.
    editor_->document()->setModified(true);
    autosaveDirty_ = true;
    // Listed before the copy is made, because autosaveDone drops the listed copies as soon as a
    // write succeeds. If this write fails, the entry stays, and a later copy or save that works
    // removes the left one then.
    dropOnCopy_.push_back(left.path);
    if (!autosaveNow() && !dropOnCopy_.empty())
        tell(inLang(words::kOwnCopyFailed, lang_)
                 .arg(writer_ ? QString::fromStdString(explainError(writer_->last().err, lang_)) : autosaveProblem()));
    updateTitle();
    editor_->moveCursor(QTextCursor::End);
    editor_->setFocus();
}

bool Workshop::keepBeside(const LeftAutosave& left) {
    std::string why;
    int err = 0;
    // Qualified with the namespace to reach the function that writes the file; the bare name would
    // call this method itself.
    const std::string written = letters::keepBeside(left, why, &err);
    if (written.empty()) {
        tell(inLang(words::kCannotKeepBeside, lang_).arg(QString::fromStdString(explainError(err, lang_))));
        return false;
    }
    // Dropped only after its text stands in a file of its own, so a failed write leaves the copy
    // for the next start.
    dropAutosave(left.path);
    const QString path = QFile::decodeName(QByteArray::fromStdString(written));
    if (!openFile(path)) return false;
    note(inLang(words::kKeptBeside, lang_).arg(path));
    return true;
}

// A letter with a file goes by the file's name, one without by its template, and a blank one as a
// new letter. It reads path_, kind_, lang_ and the modified state, so it is called after any of
// them is changed.
void Workshop::updateTitle() {
    const QString name = path_.isEmpty() ? (kind_ ? inLang(kind_->title, lang_) : inLang(kUntitled, lang_))
                                         : QFileInfo(path_).fileName();
    // "[*]" shows the star while the letter has unsaved changes.
    setWindowTitle(name + QStringLiteral("[*] — ") + inLang(kTitle, lang_));
    setWindowModified(editor_->document()->isModified());
}

void Workshop::checkNow() {
    // A check still waiting on the timer would repeat this one on the same text.
    checkTimer_.stop();
    showCheck(checks_->runNow(editor_->toPlainText(), checkKind_, lang_));
}

void Workshop::startCheck() {
    checks_->start(editor_->toPlainText(), checkKind_, lang_);
}

// For callers that need findings to match the letter at once, as after a fix. Up to
// kCheckAtOnceChars the check runs right here and its result is shown before this returns. A
// longer text goes to the runner, and an older check still under way is made void first so that
// its result is not shown.
void Workshop::refreshCheck() {
    if (editor_->document()->characterCount() <= kCheckAtOnceChars) {
        checkNow();
    } else {
        checkTimer_.stop();
        checks_->invalidate();
        startCheck();
    }
}

void Workshop::showCheck(const CheckResult& result) {
    findings_ = result.findings;
    placeholderCount_ = int(result.placeholders.size());
    QList<QTextEdit::ExtraSelection> marks;
    // The parts still to fill in, in the section's colour; findings go over them.
    QTextCharFormat placeholder;
    placeholder.setForeground(QColor(0xb8, 0x10, 0x6f));
    placeholder.setBackground(QColor(0xff, 0xf8, 0xd6));
    // characterCount includes the paragraph end Qt adds, one more than the text has. For "abc" it
    // is 4: a span of the whole word ends at 3 and passes, while one ending at 4 is left out, as
    // no cursor can stand there.
    const int size = editor_->document()->characterCount();
    // Marks as many as the window can make without a pause the learner feels.
    const auto mark = [&](const TextSpan& span, const QTextCharFormat& format) {
        // The limit counts both kinds of mark together, and placeholders come first, so a template
        // with very many gaps leaves fewer marks for findings. The list beside the letter has its
        // own limit.
        if (!span.valid() || span.length == 0 || span.start + span.length >= size || marks.size() >= kMarksShown)
            return;
        QTextEdit::ExtraSelection m;
        m.cursor = QTextCursor(editor_->document());
        m.cursor.setPosition(span.start);
        m.cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
        m.format = format;
        marks.append(m);
    };
    for (const TextSpan& p : result.placeholders) mark(p, placeholder);
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(QColor(0xb3, 0x26, 0x1e));
    format.setBackground(QColor(0xff, 0xf0, 0xa0));
    for (const TextSpan& u : result.underlines) mark(u, format);
    // Extra selections are drawn over the text and do not alter the document, so marking neither
    // sets the modified state nor starts another check.
    editor_->setExtraSelections(marks);
    showFindings();
    emit checked();
}

void Workshop::showFindings() {
    findingList_->clear();
    // A letter full of mistakes lists the first ones: a list of thousands
    // would hold the window each time it is made, and helps no one.
    const std::size_t listed = std::min(findings_.size(), std::size_t(kFindingsListed));
    // Row i of the list is findings_[i], which applyFinding relies on. Lines that are no finding
    // therefore come after these.
    for (std::size_t i = 0; i < listed; ++i) {
        const checker::Finding& f = findings_[i];
        QString line = QString::fromStdString(f.message);
        if (!f.fix.empty()) line += QStringLiteral("\n") + inLang(kFixIs, lang_) + QString::fromStdString(f.fix);
        auto* item = new QListWidgetItem(line, findingList_);
        item->setToolTip(line);
        item->setData(Qt::AccessibleTextRole, line);
        item->setData(Qt::AccessibleDescriptionRole,
                      f.fix.empty() ? inLang(kFindingItem, lang_)
                                    : inLang(kFindingItem, lang_) + QStringLiteral(". ") + inLang(kFixable, lang_));
    }
    if (findings_.size() > listed) {
        auto* item =
            new QListWidgetItem(inLang(words::kMoreFindings, lang_).arg(findings_.size() - listed), findingList_);
        // Enabled but not selectable: it tells a number and stands for no single finding.
        item->setFlags(Qt::ItemIsEnabled);
    }
    // An empty letter gets an empty list, since being told that nothing needs correcting would
    // make no sense before a word is written.
    if (findings_.empty() && !editor_->document()->isEmpty()) {
        auto* item = new QListWidgetItem(inLang(kNoFindings, lang_), findingList_);
        item->setFlags(Qt::ItemIsEnabled);
    }
}

// Writes the finding's fix, or selects its passage when it has none, and returns true just for a
// written fix, which the click handler uses to hold off a second click. The first test also
// refuses the extra lines: the one counting further findings stands at row kFindingsListed, and
// the one saying there are none at row 0 of an empty findings_.
bool Workshop::applyFinding(int row) {
    if (row < 0 || row >= std::min(int(findings_.size()), kFindingsListed)) return false;
    // A copy, because refreshCheck below may replace findings_ while f is still needed for the
    // answer.
    const checker::Finding f = findings_[std::size_t(row)];
    const QString text = editor_->toPlainText();
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size()));
    // The finding is looked up in the text as it is now. If its place is not found there, nothing
    // is changed.
    const TextSpan span = findingSpan(units, f);
    if (!span.valid()) return false;
    QTextCursor cursor(editor_->document());
    cursor.setPosition(span.start);
    cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
    // Replaces the selected passage in one step, so one undo brings it back, and leaves the cursor
    // behind the fix.
    if (!f.fix.empty()) cursor.insertText(QString::fromStdString(f.fix));
    editor_->setTextCursor(cursor);
    editor_->setFocus();
    refreshCheck();
    return !f.fix.empty();
}

void Workshop::fillPhrases() {
    // A search looks through every part, as the phrasebook's does: the
    // learner who types a phrase wants it wherever the cursor is.
    PanelQuery query;
    query.part = part_;
    query.kind = checkKind_;
    query.kindSection = kind_ != nullptr ? kind_->section : 0;
    query.allParts = showAll_->isChecked();
    // Trimmed, so that a field with just spaces counts as no search and the list stays with the
    // cursor's part.
    query.search = phraseSearch_->text().trimmed().toStdString();
    query.salutation = letterSalutation(editor_->toPlainText().toStdString(), checkKind_);
    query.lang = lang_;
    rows_ = panelRows(panel_, query);
    // The label says that the part has no phrases of its own only when there are rows and none is
    // of that part. With no rows, as after a search that finds nothing, it simply names the part.
    const Texts& label = rows_.empty() || rowsHavePart(panel_, rows_, part_) ? kForPart : kNoOwnPhrases;
    partLabel_->setText(inLang(label, lang_).arg(inLang(partName(part_), lang_)));
    phraseList_->clear();
    // One item for each row, in the same order: panelPhraseAt and avoidAt take the list's row as
    // an index into rows_, so no row may be skipped or moved here.
    for (const PanelRow& row : rows_) {
        const PanelPhrase& p = panel_[row.phrase];
        QString line = fromUtf8(p.en);
        if (row.avoid) line = inLang(kAvoid, lang_) + line;
        // English readers get the phrase alone; for the others the translation goes on a second
        // line if there is one.
        if (lang_ != checker::Lang::En && !p.translation(lang_).empty()) line += u'\n' + fromUtf8(p.translation(lang_));
        if (row.avoid) line += u'\n' + fromUtf8(row.reason);
        auto* item = new QListWidgetItem(line, phraseList_);
        if (row.avoid) {
            item->setForeground(QColor(0x8a, 0x1c, 0x1c));
            item->setToolTip(fromUtf8(row.reason));
        }
        // Read as the English, then its translation and what the phrase is for.
        item->setData(Qt::AccessibleTextRole, line);
        item->setData(Qt::AccessibleDescriptionRole,
                      row.avoid ? inLang(kAvoidItem, lang_) + QStringLiteral(". ") + fromUtf8(row.reason)
                                : inLang(kPhraseItem, lang_).arg(inLang(partName(p.part), lang_)) +
                                      QStringLiteral(". ") + inLang(kInsertHint, lang_));
    }
}

bool Workshop::openInCourse(int row) {
    const Phrase* phrase = phraseAt(row);
    if (phrase == nullptr) return false;
    // getenv gives null when the variable is not set, and an empty string then stands in for it.
    const char* path = std::getenv("PATH");
    const auto command = courseCommand(phrase->section, lang_, path ? path : "",
                                       QCoreApplication::applicationDirPath().toStdString(),
                                       courseItem(book_, *phrase, lang_));
    if (!command) {
        tell(inLang(kNoCourse, lang_).arg(phrase->section));
        return false;
    }
    QStringList args;
    for (const std::string& a : command->args) args << QString::fromStdString(a);
    // Started detached, so the course keeps running after this window closes. The arguments go as
    // a list without a shell, so spaces or quotes in a path need no escaping. Success here means
    // that the program started, not that it has shown the section.
    if (!QProcess::startDetached(QString::fromStdString(command->program), args)) {
        tell(inLang(kCourseFailed, lang_).arg(QString::fromStdString(command->program)));
        return false;
    }
    statusBar()->showMessage(inLang(kCourseOpening, lang_).arg(phrase->section), 6000);
    return true;
}

void Workshop::followCursor() {
    // Finding the part reads the whole letter: a long one waits until the cursor rests.
    if (editor_->document()->characterCount() > kCheckAtOnceChars) {
        partTimer_.start();
        return;
    }
    takeCursorPart();
}

void Workshop::takeCursorPart() {
    // Each line of the letter is one text block, so the block number is the line's number from 0
    // however often the line wraps on screen.
    const LetterPart part =
        partOfLine(editor_->toPlainText().toStdString(), editor_->textCursor().blockNumber(), checkKind_);
    // While the cursor stays in the same part the list is left alone, so its current row and
    // scroll position are kept as the learner moves and types.
    if (part == part_) return;
    part_ = part;
    fillPhrases();
}

// Switching on from the program goes round once: setChecked sends toggled, which calls back with
// the box already set, and that second call fills the list. A click on the box comes straight to
// the second branch.
void Workshop::setShowAllPhrases(bool all) {
    if (showAll_->isChecked() != all)
        showAll_->setChecked(all);  // toggled calls back here
    else
        fillPhrases();
}

// Points into panel_, not rows_, so it stays good when the list is filled again. Null for a row
// out of range, -1 for no current row included.
const PanelPhrase* Workshop::panelPhraseAt(int row) const {
    return row >= 0 && row < int(rows_.size()) ? &panel_[rows_[std::size_t(row)].phrase] : nullptr;
}

bool Workshop::avoidAt(int row) const {
    return row >= 0 && row < int(rows_.size()) && rows_[std::size_t(row)].avoid;
}

const Phrase* Workshop::phraseAt(int row) const {
    const PanelPhrase* p = panelPhraseAt(row);
    // source leads back from the panel's phrase, which may be a changed or shortened form, to the
    // phrase of the course it was taken from.
    return p != nullptr ? &book_.phrases[p->source] : nullptr;
}

// Puts the phrase of that row into the letter and selects its first gap, or leaves the cursor at
// the phrase's end. A form to avoid is refused and its reason shown for 8 seconds.
bool Workshop::insertPhrase(int row) {
    const PanelPhrase* phrase = panelPhraseAt(row);
    if (phrase == nullptr) return false;
    if (avoidAt(row)) {
        statusBar()->showMessage(inLang(kNotInserted, lang_).arg(fromUtf8(rows_[std::size_t(row)].reason)), 8000);
        return false;
    }
    const QString text = editor_->toPlainText();
    const QString form = fromUtf8(insertForm(phrase->en));
    const QTextCursor now = editor_->textCursor();
    // The line is taken where the selection starts, as planInsertion does, so both decide about
    // the same line.
    const int line = editor_->document()->findBlock(now.selectionStart()).blockNumber();
    const bool wholeLine = phraseReplacesLine(text.toStdString(), line, checkKind_, phrase->part);
    const Insertion plan =
        planInsertion(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())),
                      now.selectionStart(), now.selectionEnd(),
                      std::u16string_view(reinterpret_cast<const char16_t*>(form.utf16()), std::size_t(form.size())),
                      wholeLine);
    // Removing and inserting through one insertText keeps it a single undo step. plan.at and
    // plan.remove are positions in the text as it was.
    QTextCursor cursor(editor_->document());
    cursor.setPosition(plan.at);
    cursor.setPosition(plan.at + plan.remove, QTextCursor::KeepAnchor);
    cursor.insertText(QString::fromStdU16String(plan.text));
    // These positions are in the new text, so they are set after the insertion: "Dear Ms […]," put
    // in at 0 has its gap at 8 with length 3.
    cursor.setPosition(plan.select.start);
    cursor.setPosition(plan.select.start + plan.select.length, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    editor_->setFocus();
    return true;
}

bool Workshop::goToPlaceholder(bool forward) {
    const QString text = editor_->toPlainText();
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    const QTextCursor now = editor_->textCursor();
    // Forward starts from the selection's end and backward from its start, so a gap that is
    // selected is left behind: with 5..8 selected, the next search begins at 8 and the previous
    // one looks for a start before 5. Both wrap round, so in a text with a single gap the same one
    // is selected again.
    const auto span =
        forward ? nextPlaceholder(units, now.selectionEnd()) : previousPlaceholder(units, now.selectionStart());
    if (!span) return false;
    QTextCursor cursor(editor_->document());
    cursor.setPosition(span->start);
    cursor.setPosition(span->start + span->length, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    editor_->setFocus();
    return true;
}

}  // namespace kestu::letters
