#include "runtime/qt/TranslationWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "runtime/qt/PhraseUi.h"

namespace kestu {

QRect besideArea(const QRect& area, const QSize& size, const QRect& free) {
    const int gap = 8;
    // Right of it, left of it, below, above: the first side with room.
    const QRect tries[] = {
        QRect(QPoint(area.right() + 1 + gap, area.top()), size),
        QRect(QPoint(area.left() - gap - size.width(), area.top()), size),
        QRect(QPoint(area.left(), area.bottom() + 1 + gap), size),
        QRect(QPoint(area.left(), area.top() - gap - size.height()), size),
    };
    auto inside = [&](QRect r) {
        r.moveLeft(std::clamp(r.left(), free.left(), std::max(free.left(), free.right() + 1 - r.width())));
        r.moveTop(std::clamp(r.top(), free.top(), std::max(free.top(), free.bottom() + 1 - r.height())));
        return r;
    };
    for (const QRect& r : tries)
        if (free.contains(inside(r)) && !inside(r).intersects(area)) return inside(r);
    // No side has room: the screen's corner farthest from the picture's middle.
    const QPoint c = area.center();
    QRect r(QPoint(c.x() < free.center().x() ? free.right() + 1 - size.width() : free.left(),
                   c.y() < free.center().y() ? free.bottom() + 1 - size.height() : free.top()),
            size);
    return inside(r);
}

TranslationWindow::TranslationWindow(QWidget* parent, const std::string& lang, const QString& caption,
                                     const QString& heading,
                                     const std::vector<const Phrase*>& phrases, bool wholeScreen)
    // A dialog to screen readers, but modeless and resizable like any window.
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setModal(false);
    setObjectName(QStringLiteral("TranslationWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    const PhraseWords& words = phraseWords(lang);
    setWindowTitle(words.translation + QStringLiteral(" — ") + caption);
    stylePhraseWindow(*this);

    heading_ = new QLabel(heading, this);
    heading_->setObjectName(QStringLiteral("Heading"));
    heading_->setWordWrap(true);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    body_ = new QTextBrowser(this);
    body_->setObjectName(QStringLiteral("Translation"));
    body_->setOpenLinks(false);
    body_->setAccessibleName(words.translation);
    QString html;
    if (phrases.empty())
        html = QStringLiteral("<p>%1</p>").arg((wholeScreen ? words.noEnglishOnScreen : words.noEnglish).toHtmlEscaped());
    for (const Phrase* p : phrases) {
        html += QStringLiteral("<p style=\"margin-top:10px; margin-bottom:2px; font-family:'PT Serif'; font-size:17px;"
                               " font-weight:bold; color:#0d2566;\">%1</p>")
                    .arg(htmlEscaped(p->en));
        html += QStringLiteral("<p style=\"margin:0; font-size:15px; color:#1f2933;\">%1</p>")
                    .arg(htmlEscaped(p->translation(lang)));
        if (*p->note(lang))
            html += QStringLiteral("<p style=\"margin-top:3px; margin-bottom:0; font-size:14px; font-style:italic;"
                                   " color:#4f5b66;\">%1: %2</p>")
                        .arg(words.note.toHtmlEscaped(), htmlEscaped(p->note(lang)).replace('\n', "<br>"));
        if (!p->words.empty()) {
            QStringList glossed;
            for (const PhraseWord& w : p->words)
                glossed << QStringLiteral("<b style=\"color:#7c0849;\">%1</b> — %2")
                               .arg(htmlEscaped(w.en), htmlEscaped(lang == "uz" ? w.uz : w.ru));
            html += QStringLiteral("<p style=\"margin-top:3px; margin-bottom:0; font-size:14px;\">%1: %2</p>")
                        .arg(words.keyWords.toHtmlEscaped(), glossed.join(QStringLiteral("; ")));
        }
    }
    body_->setHtml(html);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 14);
    layout->setSpacing(8);
    layout->addWidget(heading_);
    layout->addWidget(body_, 1);
    resize(440, phrases.size() > 2 ? 420 : 300);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    body_->setFocus();
}

void TranslationWindow::placeBeside(const QRect& area) {
    const QScreen* s = QGuiApplication::screenAt(area.center());
    if (!s) s = QGuiApplication::primaryScreen();
    const QRect free = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size(std::min(width(), free.width()), std::min(height(), free.height()));
    const QRect r = besideArea(area, size, free);
    resize(r.size());
    move(r.topLeft());
}

// Once the window manager has framed it: the frame, too, inside the free area.
void TranslationWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QTimer::singleShot(150, this, [this] {
        const QScreen* s = screen();
        if (!s) return;
        const QRect free = s->availableGeometry();
        const QRect f = frameGeometry();
        const int dx = std::min(0, free.right() - f.right()) + std::max(0, free.left() - f.left());
        const int dy = std::min(0, free.bottom() - f.bottom()) + std::max(0, free.top() - f.top());
        if (dx || dy) move(pos() + QPoint(dx, dy));
    });
}

QString TranslationWindow::plainText() const { return body_->toPlainText(); }


}  // namespace kestu
