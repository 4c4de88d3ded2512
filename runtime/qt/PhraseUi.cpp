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
#include "runtime/core/Program.h"
#include "runtime/qt/Phrasebook.h"
#include "runtime/qt/QtPlatform.h"
#include "runtime/qt/TranslationWindow.h"

namespace kestu {

std::string screenLanguage(const Screen& screen) {
    const Program& program = screen.program();
    if (const PhraseScreen* s = program.phrases().screen(program.programName(), screen.table().cls)) return s->lang;
    for (const Screen::Var& v : screen.vars())
        if (v.name == "MenuMode") return v.value == 4 ? "uz" : "ru";
    return "ru";
}

const PhraseWords& phraseWords(const std::string& lang) {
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

// The point a key's menu or translation is about: the focus while the
// learner uses keys, else the pointer when it is over the screen.
std::optional<QPoint> keyPoint(const Canvas& canvas) {
    if (!canvas.focusRing().isEmpty())
        if (const auto p = canvas.screen().focusPoint()) return QPoint(p->x, p->y);
    const QPoint p = canvas.mapFromGlobal(QCursor::pos());
    if (canvas.rect().contains(p)) return p;
    return std::nullopt;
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
    QRect area;
    auto add = [&](const Element& e) {
        const EmbeddedPicture* pic = e.picture().embedded();
        if (!pic) return;
        for (const Phrase* p : book.onPicture(program.programName(), screen.table().cls, pic->key))
            if (std::find(phrases.begin(), phrases.end(), p) == phrases.end()) phrases.push_back(p);
    };
    if (element) {
        add(*element);
        const Rect r = element->rect();
        area = QRect(canvas.mapToGlobal(QPoint(r.x, r.y)), QSize(r.w, r.h));
    } else {
        for (const auto& e : screen.elements())
            if (e->Visible()) add(*e);
        area = QRect(canvas.mapToGlobal(QPoint(0, 0)), canvas.size());
    }
    // In the order the pictures read: where each English stands in their texts.
    std::string texts;
    for (const auto& e : screen.elements())
        if (element ? e.get() == element : e->Visible()) texts += foldForSearch(plainText(pictureTexts(e->picture().embedded()))) + '\n';
    auto at = [&](const Phrase* p) { return texts.find(foldForSearch(p->en)); };
    std::stable_sort(phrases.begin(), phrases.end(), [&](const Phrase* a, const Phrase* b) { return at(a) < at(b); });
    const std::string lang = screenLanguage(screen);
    if (translationWindow()) translationWindow()->close();
    const QString caption = QString::fromUtf8(screen.table().caption);
    QString heading = caption;
    if (const PhraseScreen* s = book.screen(program.programName(), screen.table().cls))
        heading = phraseWords(lang).section.arg(s->section) + QStringLiteral(": ") + caption;
    auto* w = new TranslationWindow(canvas.window(), lang, caption, heading, phrases,
                                    element == nullptr);
    translationWindow() = w;
    w->placeBeside(area);
    w->show();
    w->raise();
    w->activateWindow();
}

void openPhrasebook(Canvas& canvas) {
    Phrasebook::open(canvas.screen().program(), canvas.window(), screenLanguage(canvas.screen()));
}

}  // namespace

void addPhraseActions(QMenu& menu, Canvas& canvas, const Element& element) {
    const Screen& screen = canvas.screen();
    const Program& program = screen.program();
    // Named, not a temporary: GCC 14 warns of a dangling reference otherwise.
    const std::string lang = screenLanguage(screen);
    const PhraseWords& words = phraseWords(lang);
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
    QObject::connect(book, &QAction::triggered, &canvas, [c] {
        QTimer::singleShot(0, c, [c] {
            if (c && c->screenAlive()) openPhrasebook(*c);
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
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [](Canvas& c) { openPhrasebook(c); });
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
