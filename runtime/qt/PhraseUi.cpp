#include "runtime/qt/PhraseUi.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

#include "runtime/core/PictureTexts.h"
#include "runtime/core/Placement.h"
#include "runtime/core/Program.h"
#include "runtime/qt/Phrasebook.h"
#include "runtime/qt/QtPlatform.h"
#include "runtime/qt/TranslationWindow.h"

namespace kestu {

const PhraseWords& phraseWords(std::string_view lang) {
    static const PhraseWords ru{
        QStringLiteral("Перевод"),
        QStringLiteral("Разговорник"),
        QStringLiteral("На этой картинке нет английского текста."),
        QStringLiteral("На этом экране нет английского текста."),
        QStringLiteral("Ключевые слова"),
        QStringLiteral("Примечание"),
        QStringLiteral("Поиск"),
        QStringLiteral("Ищите по-английски, по-русски или по-узбекски"),
        QStringLiteral("Открыть раздел"),
        QStringLiteral("Сначала закройте открытый раздел: разделы открываются из главного меню."),
        QStringLiteral("Этот раздел — в другой части курса."),
        QStringLiteral("Английский текст скопирован."),
        QStringLiteral("Раздел %1"),
        QStringLiteral("Найдено: %1"),
        QStringLiteral("Копировать текст"),
    };
    static const PhraseWords uz{
        QStringLiteral("Tarjima"),
        QStringLiteral("Soʻzlashgich"),
        QStringLiteral("Bu rasmda inglizcha matn yoʻq."),
        QStringLiteral("Bu ekranda inglizcha matn yoʻq."),
        QStringLiteral("Kalit soʻzlar"),
        QStringLiteral("Izoh"),
        QStringLiteral("Qidiruv"),
        QStringLiteral("Inglizcha, ruscha yoki oʻzbekcha qidiring"),
        QStringLiteral("Boʻlimni ochish"),
        QStringLiteral("Avval ochiq boʻlimni yoping: boʻlimlar bosh menyudan ochiladi."),
        QStringLiteral("Bu boʻlim kursning boshqa qismida."),
        QStringLiteral("Inglizcha matndan nusxa olindi."),
        QStringLiteral("%1-boʻlim"),
        QStringLiteral("Topildi: %1"),
        QStringLiteral("Matndan nusxa olish"),
    };
    return lang == "uz" ? uz : ru;
}

void stylePhraseWindow(QWidget& window) {
    window.setObjectName(window.objectName().isEmpty() ? QStringLiteral("PhraseWindow") : window.objectName());
    window.setAttribute(Qt::WA_StyledBackground);
    window.setStyleSheet(QStringLiteral(
        "QWidget { background: #fff8d6; color: #1f2933; font-family: 'Noto Sans'; font-size: 15px; }"
        "QLabel#Heading { color: #b8106f; font-size: 18px; font-weight: bold; }"
        "QLabel#Status { color: #4f5b66; font-size: 14px; font-style: italic; }"
        "QTextBrowser, QListWidget, QLineEdit { background: #ffffff; border: 2px solid #d82a8f; border-radius: 6px;"
        "  selection-background-color: #ffd83a; selection-color: #1f2933; }"
        "QLineEdit { padding: 5px 8px; font-size: 16px; }"
        "QLineEdit:focus, QListWidget:focus, QTextBrowser:focus { border-color: #7c0849; }"
        "QListWidget::item { padding: 6px 4px; border-bottom: 1px solid #f3e3a0; color: #1f2933; }"
        "QListWidget::item:selected { background: #ffd83a; color: #1f2933; }"
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d82a8f, stop:1 #b8106f);"
        "  color: #ffffff; font-size: 14px; font-weight: bold; border: 1px solid #7c0849; border-radius: 9px;"
        "  padding: 6px 16px; }"
        "QPushButton:focus { border: 2px solid #52052f; }"
        "QPushButton:disabled { background: #eadde3; color: #5d4a55; border-color: #c9b3bf; }"));
}

QString htmlEscaped(const char* utf8) { return QString::fromUtf8(utf8).toHtmlEscaped(); }

namespace {

// Phrase windows are framed as ordinary windows are.
constexpr WindowKind kPhraseWindowKind = WindowKind::Ordinary;

QtPlatform* platformOf(const QWidget& window) {
    auto* owner = dynamic_cast<const ScreenWindow*>(window.parentWidget());
    return owner ? kestu::platformOf(owner->screen()) : nullptr;
}

}  // namespace

void BesidePlacement::place(QWidget& window, const QRect& reading) {
    reading_ = reading;
    const QtPlatform* platform = platformOf(window);
    placeWith(window, platform ? platform->knownFrame(kPhraseWindowKind) : QMargins());
}

void BesidePlacement::placeWith(QWidget& window, const QMargins& frame) {
    placedFrame_ = frame;
    const QRect free = freeAreaAt(reading_.center());
    if (free.isEmpty()) return;
    const Margins m{frame.left(), frame.top(), frame.right(), frame.bottom()};
    const BesidePlace p = placeBeside(Rect{reading_.x(), reading_.y(), reading_.width(), reading_.height()},
                                      window.width(), window.height(), m,
                                      Rect{free.x(), free.y(), free.width(), free.height()});
    const QRect client(p.client.x, p.client.y, p.client.w, p.client.h);
    if (!window.isVisible()) {
        // Not mapped yet: the client area, which the window manager frames.
        window.setGeometry(client);
        return;
    }
    // Framed: a move places the frame's corner.
    const QPoint corner(client.x() - m.left, client.y() - m.top);
    if (window.size() != client.size()) window.resize(client.size());
    if (window.frameGeometry().topLeft() != corner) window.move(corner);
}

BesideWindow::BesideWindow(QWidget* parent)
    // A dialog to screen readers, but modeless and resizable like any window.
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setModal(false);
}

// Once the window manager has framed it, placed again where the rule says.
void BesideWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    placement_.shown();
    QTimer::singleShot(0, this, [this] { placement_.moved(*this); });
}

void BesideWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    placement_.moved(*this);
}

void BesidePlacement::moved(QWidget& window) {
    if (framed_ || !window.isVisible() || window.isMaximized()) return;
    const QMargins frame = frameOf(window);
    if (frame.isNull()) return;
    framed_ = true;
    if (QtPlatform* platform = platformOf(window)) platform->noteFrame(kPhraseWindowKind, frame);
    // Where the window manager put it may not be where the rule did.
    placeWith(window, frame);
}

namespace {

// The point a key's menu or translation is about: the focus while the
// learner uses keys, else the pointer when it is over the screen.
std::optional<QPoint> keyPoint(const Canvas& canvas) {
    if (!canvas.focusRing().isEmpty())
        if (const auto p = canvas.screen().focusPoint()) return QPoint(p->x, p->y);
    const QPoint p = canvas.mapFromGlobal(QCursor::pos());
    if (canvas.rect().contains(p)) return p;
    return std::nullopt;
}

// Where the English of an element lies, in client coordinates: the texts
// that draw its phrases, else all its picture paints; empty with no English.
QRect englishOf(const Screen& screen, const Element& e) {
    const Program& program = screen.program();
    const EmbeddedPicture* pic = e.picture().embedded();
    if (!pic) return {};
    const std::string_view cls = screen.table().cls;
    const std::vector<const Phrase*> phrases = program.phrases().onPicture(program.programName(), cls, pic->key);
    if (phrases.empty()) return {};
    const Rect r = e.rect(), painted = e.paintedArea();
    const QRect whole(painted.x, painted.y, painted.w, painted.h);
    QRect texts;
    for (const Phrase* p : phrases)
        for (const PhrasePlace& place : p->places)
            if (program.programName() == place.program && cls == place.screen && e.name() == place.element)
                texts |= QRect(r.x + place.box.x, r.y + place.box.y, place.box.w, place.box.h);
    texts &= whole;
    return texts.isEmpty() ? whole : texts;
}

// What the learner reads, in global coordinates, as far as the window shows
// it: the English of the picture, and of the pictures next to it that read
// on from it (a letter's blocks one under the other); with no picture, all
// the English of the screen; with no English, the picture, or the window.
QRect readingArea(const Canvas& canvas, const Element* element) {
    const Screen& screen = canvas.screen();
    constexpr int kNear = 40;     // blocks of one text (a letter's) lie closer than this
    constexpr int kMargin = 24;   // the numbers and marks drawn round a text belong to it
    QRect seen = canvas.visibleRegion().boundingRect();
    if (seen.isEmpty()) seen = canvas.rect();
    QRect area;
    if (element) {
        area = englishOf(screen, *element);
        for (bool grew = !area.isEmpty(); grew;) {
            grew = false;
            for (const auto& e : screen.elements()) {
                if (!e->Visible() || e->table().alClient) continue;
                const QRect english = englishOf(screen, *e);
                if (english.isEmpty() || area.contains(english)) continue;
                if (area.adjusted(-kNear, -kNear, kNear, kNear).intersects(english)) {
                    area |= english;
                    grew = true;
                }
            }
        }
        if (area.isEmpty()) {
            const Rect r = element->paintedArea();
            area = QRect(r.x, r.y, r.w, r.h);
        }
    } else {
        for (const auto& e : screen.elements())
            if (e->Visible()) area |= englishOf(screen, *e);
    }
    if (!area.isEmpty()) area.adjust(-kMargin, -kMargin, kMargin, kMargin);
    area &= seen;
    if (area.isEmpty()) area = seen;
    return QRect(canvas.mapToGlobal(area.topLeft()), area.size());
}

QPointer<TranslationWindow>& translationWindow() {
    static QPointer<TranslationWindow> window;
    return window;
}

// One element's translation, or with none the whole screen's visible pictures.
void openTranslation(Canvas& canvas, const Element* element) {
    const Screen& screen = canvas.screen();
    const Program& program = screen.program();
    const PhraseBook& book = program.phrases();
    std::vector<const Phrase*> phrases;
    auto add = [&](const Element& e) {
        const EmbeddedPicture* pic = e.picture().embedded();
        if (!pic) return;
        for (const Phrase* p : book.onPicture(program.programName(), screen.table().cls, pic->key))
            if (std::find(phrases.begin(), phrases.end(), p) == phrases.end()) phrases.push_back(p);
    };
    if (element) {
        add(*element);
    } else {
        for (const auto& e : screen.elements())
            if (e->Visible()) add(*e);
    }
    // In the order the pictures read: where each English stands in their texts.
    std::string texts;
    for (const auto& e : screen.elements())
        if (element ? e.get() == element : e->Visible()) texts += foldForSearch(plainText(pictureTexts(e->picture().embedded()))) + '\n';
    auto at = [&](const Phrase* p) { return texts.find(foldForSearch(p->en)); };
    std::stable_sort(phrases.begin(), phrases.end(), [&](const Phrase* a, const Phrase* b) { return at(a) < at(b); });
    const std::string lang(screen.language());
    if (translationWindow()) translationWindow()->close();
    const QString caption = QString::fromUtf8(screen.table().caption);
    QString heading = caption;
    if (const PhraseScreen* s = book.screen(program.programName(), screen.table().cls))
        heading = phraseWords(lang).section.arg(s->section) + QStringLiteral(": ") + caption;
    auto* w = new TranslationWindow(canvas.window(), lang, caption, heading, phrases,
                                    element == nullptr);
    translationWindow() = w;
    w->placeBeside(readingArea(canvas, element));
    w->show();
    w->raise();
    w->activateWindow();
}

void openPhrasebook(Canvas& canvas, const Element* element) {
    Phrasebook::open(canvas.screen().program(), canvas.window(), std::string(canvas.screen().language()),
                     readingArea(canvas, element));
}

}  // namespace

void addPhraseActions(QMenu& menu, Canvas& canvas, const Element& element) {
    const Screen& screen = canvas.screen();
    const Program& program = screen.program();
    const PhraseWords& words = phraseWords(screen.language());
    const EmbeddedPicture* pic = element.picture().embedded();
    const bool english =
        pic && !program.phrases().onPicture(program.programName(), screen.table().cls, pic->key).empty();
    QAction* translation = menu.addAction(words.translation);
    translation->setShortcut(QKeySequence(Qt::Key_F1));
    translation->setEnabled(english);
    QAction* book = menu.addAction(words.phrasebook);
    book->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // After the menu has gone: the window takes the focus from it.
    QPointer<Canvas> c(&canvas);
    const Element* e = &element;
    QObject::connect(translation, &QAction::triggered, &canvas, [c, e] {
        QTimer::singleShot(0, c, [c, e] {
            if (c && c->screenAlive()) openTranslation(*c, e);
        });
    });
    QObject::connect(book, &QAction::triggered, &canvas, [c, e] {
        QTimer::singleShot(0, c, [c, e] {
            if (c && c->screenAlive()) openPhrasebook(*c, e);
        });
    });
}

void installPhraseKeys(Canvas& canvas) {
    auto shortcut = [&canvas](QKeySequence keys, auto action) {
        auto* s = new QShortcut(keys, &canvas);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, &canvas, [&canvas, action] {
            if (canvas.screenAlive()) action(canvas);
        });
    };
    shortcut(QKeySequence(Qt::Key_F1), [](Canvas& c) {
        // While the ring is up, the picture the screen says the keys are on.
        if (!c.focusRing().isEmpty())
            if (const Element* e = c.screen().translated()) return openTranslation(c, e);
        const auto p = keyPoint(c);
        openTranslation(c, p ? c.textElementAt(p->x(), p->y()) : nullptr);
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [](Canvas& c) {
        const auto p = keyPoint(c);
        openPhrasebook(c, p ? c.textElementAt(p->x(), p->y()) : nullptr);
    });
    // The keyboard's way to the context menu: the one the right button opens, at the focus.
    auto menuKey = [](Canvas& c) {
        const auto p = keyPoint(c);
        if (!p) return;
        QContextMenuEvent event(QContextMenuEvent::Mouse, *p, c.mapToGlobal(*p));
        QApplication::sendEvent(&c, &event);
    };
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), menuKey);
    shortcut(QKeySequence(Qt::Key_Menu), menuKey);
}

}  // namespace kestu
