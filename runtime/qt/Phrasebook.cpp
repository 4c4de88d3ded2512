/*
 * Runs the one phrase search window of the process, which is made on first use and then moved
 * between the screens that open it. A change of the search text or language rebuilds the result
 * list, and the current row then decides whether the section button works and what the status line
 * says. List items carry the phrase's index in the program's phrase book, through which copying
 * and opening a section find the phrase again. Opening a section closes the window first and
 * starts the modal run from the event loop.
 */
#include "runtime/qt/Phrasebook.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "runtime/qt/PhraseUi.h"

namespace kestu {

namespace {

// The QPointer turns null when the window is destroyed, for instance along with the screen window
// that owns it, and the next open() then makes a new one.
QPointer<Phrasebook>& theBook() {
    static QPointer<Phrasebook> book;
    return book;
}

// The item's HTML for the delegate; Qt::UserRole itself holds the phrase's index.
constexpr int kHtml = Qt::UserRole + 1;

// Each result as the panels set a phrase: the English in PT Serif above its
// translation, the section beneath; the item's plain text is what screen
// readers read.
class ResultDelegate : public QStyledItemDelegate {
public:
    explicit ResultDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

    // Draws the whole row itself without the base class, so the selection colour and the line
    // between rows have to be painted here too.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? QColor(0xff, 0xd8, 0x3a) : QColor(Qt::white));
        painter->setPen(QColor(0xf3, 0xe3, 0xa0));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        QTextDocument doc;
        layout(doc, index, option.rect.width());
        painter->translate(option.rect.topLeft() + QPoint(kPad, kPad));
        doc.drawContents(painter);
        painter->restore();
    }

    // Lays the text out just as paint() does, so the row is as high as its wrapped text needs.
    // With a viewport 500 wide the text gets 488, and the height is the document's plus 12.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        QTextDocument doc;
        const int width = list_->viewport()->width();
        layout(doc, index, width);
        return {width, int(std::ceil(doc.size().height())) + 2 * kPad};
    }

private:
    static constexpr int kPad = 6;
    void layout(QTextDocument& doc, const QModelIndex& index, int width) const {
        doc.setDocumentMargin(0);
        doc.setDefaultFont(list_->font());
        doc.setHtml(index.data(kHtml).toString());
        // The floor of 50 keeps the width positive while the list is still very narrow; a negative
        // one would turn wrapping off.
        doc.setTextWidth(std::max(50, width - 2 * kPad));
    }
    QListWidget* list_;
};

}  // namespace

Phrasebook& Phrasebook::open(Program& program, QWidget* screenWindow, const std::string& lang, const QRect& reading) {
    Phrasebook* book = theBook();
    if (!book) {
        book = new Phrasebook(program);
        theBook() = book;
        book->setParent(screenWindow, book->windowFlags());
        book->resize(560, 520);
    } else if (book->parentWidget() != screenWindow) {
        // Owned by the window it is opened from: a modal section blocks every other one.
        const QRect place = book->geometry();
        // Passing the flags keeps it a window of its own rather than a child drawn inside the
        // other. setParent also hides it, so the test below places it beside the reading, using
        // the size restored here.
        book->setParent(screenWindow, book->windowFlags());
        book->setGeometry(place);
    }
    // Where the learner left it, unless that is over what they read now.
    if (!book->isVisible() || book->frameGeometry().intersects(reading)) book->placeBeside(reading);
    // Fills the list again even when the language is the same. The old query stays in the field,
    // and selecting it below lets typing replace it.
    book->setLanguage(lang);
    book->show();
    book->raise();
    book->activateWindow();
    book->search_->setFocus();
    book->search_->selectAll();
    return *book;
}

// Leaves the title, labels and list empty until setLanguage() is called, which open() does before
// showing the window. The search index is built once, from the program's phrases.
Phrasebook::Phrasebook(Program& program)
    : BesideWindow(nullptr), program_(program), search_index_(program.phrases().phrases) {
    setObjectName(QStringLiteral("Phrasebook"));
    stylePhraseWindow(*this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("PhraseSearch"));
    search_->setClearButtonEnabled(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("PhraseList"));
    list_->setWordWrap(true);
    list_->setUniformItemSizes(false);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setResizeMode(QListView::Adjust);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setItemDelegate(new ResultDelegate(list_));
    open_ = new QPushButton(this);
    open_->setObjectName(QStringLiteral("OpenSection"));
    // Enter copies; only a press of its own opens a section.
    open_->setAutoDefault(false);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setWordWrap(true);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("Status"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 14);
    layout->setSpacing(8);
    layout->addWidget(search_);
    layout->addWidget(count_);
    layout->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(status_, 1);
    row->addWidget(open_);
    layout->addLayout(row);
    setTabOrder(search_, list_);
    setTabOrder(list_, open_);

    connect(search_, &QLineEdit::textChanged, this, [this] { refill(); });
    // Enter in the field takes the first result, as the learner expects of a search.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        if (!list_->currentItem() && list_->count()) list_->setCurrentRow(0);
        copyCurrent();
    });
    connect(list_, &QListWidget::itemActivated, this, [this] { copyCurrent(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { currentChanged(); });
    connect(open_, &QPushButton::clicked, this, [this] { openSection(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void Phrasebook::setLanguage(const std::string& lang) {
    lang_ = lang;
    const PhraseWords& w = phraseWords(lang);
    setWindowTitle(w.phrasebook);
    search_->setPlaceholderText(w.searchHint);
    search_->setAccessibleName(w.search);
    list_->setAccessibleName(w.phrasebook);
    open_->setText(w.openSection);
    refill();
}

void Phrasebook::setQuery(const QString& query) { search_->setText(query); }

void Phrasebook::refill() {
    const PhraseBook& book = program_.phrases();
    // The results are positions in book.phrases, in the order the search gives them.
    const std::vector<std::size_t> found = search_index_.find(search_->text().toStdString());
    const PhraseWords& w = phraseWords(lang_);
    list_->clear();
    for (std::size_t i : found) {
        const Phrase& p = book.phrases[i];
        const int n = book.sectionIn(p, program_.programName());
        const QString section = w.section.arg(n) + QStringLiteral(": ") + QString::fromUtf8(book.sectionTitle(n, lang_));
        auto* item = new QListWidgetItem(QString::fromUtf8(p.en) + QLatin1Char('\n') +
                                         QString::fromUtf8(p.translation(lang_)) + QLatin1Char('\n') + section);
        item->setData(Qt::UserRole, qulonglong(i));
        // One arg() call with three values fills all the places at once, so a "%2" inside a phrase
        // is not taken for a place. The texts are escaped because they go into HTML.
        item->setData(kHtml, QStringLiteral("<div style=\"font-family:'PT Serif'; font-size:16px; font-weight:bold;"
                                            " color:#0d2566;\">%1</div><div style=\"font-size:15px; color:#1f2933;\">%2"
                                            "</div><div style=\"font-size:13px; color:#7c0849;\">%3</div>")
                                 .arg(htmlEscaped(p.en), htmlEscaped(p.translation(lang_)), section.toHtmlEscaped()));
        item->setToolTip(section);
        list_->addItem(item);
    }
    count_->setText(w.results.arg(found.size()));
    if (list_->count()) list_->setCurrentRow(0);
    // With no results no row becomes current, so the button and status are brought up to date here
    // in any case.
    currentChanged();
}

// Null when no row is current, as with an empty list.
const Phrase* Phrasebook::currentPhrase() const {
    const QListWidgetItem* item = list_->currentItem();
    if (!item) return nullptr;
    return &program_.phrases().phrases[item->data(Qt::UserRole).toULongLong()];
}

// The section screen of this program that shows the phrase, in the window's language if it has one.
Screen* Phrasebook::sectionOf(const Phrase& phrase) const {
    // Null when the phrase has no place in this program, which currentChanged() reports as another
    // part of the course. Otherwise a screen in the window's language that shows the phrase comes
    // first, then one of the same section in that language, then the phrase's first place in
    // whatever language. So with "uz", a phrase drawn only on the "ru" screen of section 3 opens
    // the "uz" screen of section 3.
    const PhraseBook& book = program_.phrases();
    const PhrasePlace* first = phrase.firstPlace(program_.programName());
    if (!first) return nullptr;
    for (const PhrasePlace& p : phrase.places) {
        const PhraseScreen* s = book.screen(p.program, p.screen);
        if (program_.programName() == p.program && s && lang_ == s->lang) return program_.find(p.screen);
    }
    // The section's screen in the window's language, though the phrase is drawn on its twin only.
    for (const PhraseScreen& s : book.screens)
        if (program_.programName() == s.program && s.section == book.sectionIn(phrase, s.program) && lang_ == s.lang)
            return program_.find(s.screen);
    return program_.find(first->screen);
}

// Being in another part is told before an open section, since closing that section would not help.
// This also wipes the notice that copyCurrent() leaves.
void Phrasebook::currentChanged() {
    const Phrase* p = currentPhrase();
    const PhraseWords& w = phraseWords(lang_);
    QString why;
    bool can = false;
    if (p && !sectionOf(*p)) why = w.otherPart;
    else if (p && program_.modalScreen()) why = w.closeSectionFirst;
    else can = p != nullptr;
    open_->setEnabled(can);
    status_->setText(why);
    // Lets a screen reader say why the button is disabled.
    open_->setAccessibleDescription(why);
}

void Phrasebook::copyCurrent() {
    const Phrase* p = currentPhrase();
    if (!p) return;
    QApplication::clipboard()->setText(QString::fromUtf8(p->en));
    status_->setText(phraseWords(lang_).copied);
}

// As the main menu opens a section: a modal run of its screen. The menu's
// own handlers stay as they are; this is the same call they end with.
void Phrasebook::openSection() {
    const Phrase* p = currentPhrase();
    Screen* screen = p ? sectionOf(*p) : nullptr;
    if (!screen || program_.modalScreen()) return;
    close();
    Program& program = program_;
    // Bound to the application and capturing no member, so the call still runs if this window is
    // destroyed meanwhile. The state is tested again because the program may have begun to end, or
    // another section may have opened, before the event loop gets here.
    QTimer::singleShot(0, qApp, [&program, screen] {
        if (program.ending() || program.modalScreen()) return;
        program.dispatch([&program, screen] { program.ShowModal(*screen); });
    });
}

void Phrasebook::keyPressEvent(QKeyEvent* event) {
    // Up and Down in the search field walk the results.
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && search_->hasFocus() && list_->count()) {
        // The clamp stops at both ends instead of wrapping: with 5 results, Down on row 4 stays
        // there. With no current row (-1) either key goes to row 0. The focus stays in the field,
        // so typing can go on.
        const int row = std::clamp(list_->currentRow() + (event->key() == Qt::Key_Down ? 1 : -1), 0, list_->count() - 1);
        list_->setCurrentRow(row);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kestu
