/*
 * Shows a list of phrases as rich text under a heading. The constructor does all the work: it
 * picks the interface words for the language, builds one HTML string from the phrases and hands it
 * to the text browser, which plainText later reads back.
 */
#include "runtime/qt/TranslationWindow.h"

#include <QLabel>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "runtime/qt/PhraseUi.h"

namespace kestu {

TranslationWindow::TranslationWindow(QWidget* parent, const std::string& lang, const QString& caption,
                                     const QString& heading,
                                     const std::vector<const Phrase*>& phrases, bool wholeScreen)
    : BesideWindow(parent) {
    setObjectName(QStringLiteral("TranslationWindow"));
    // Closing deletes the window, so it must be created with new, and a pointer kept elsewhere
    // dangles after the close.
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
    // A clicked link would otherwise make the browser load its target in place of the translation.
    body_->setOpenLinks(false);
    body_->setAccessibleName(words.translation);
    QString html;
    // With no phrases the loop below adds nothing, so this message is the whole body.
    if (phrases.empty())
        html = QStringLiteral("<p>%1</p>").arg((wholeScreen ? words.noEnglishOnScreen : words.noEnglish).toHtmlEscaped());
    for (const Phrase* p : phrases) {
        html += QStringLiteral("<p style=\"margin-top:10px; margin-bottom:2px; font-family:'PT Serif'; font-size:17px;"
                               " font-weight:bold; color:#0d2566;\">%1</p>")
                    .arg(htmlEscaped(p->en));
        html += QStringLiteral("<p style=\"margin:0; font-size:15px; color:#1f2933;\">%1</p>")
                    .arg(htmlEscaped(p->translation(lang)));
        // An empty note gets no paragraph. Line breaks are replaced after the escaping, or the
        // <br> tags would show as text.
        if (*p->note(lang))
            html += QStringLiteral("<p style=\"margin-top:3px; margin-bottom:0; font-size:14px; font-style:italic;"
                                   " color:#4f5b66;\">%1: %2</p>")
                        .arg(words.note.toHtmlEscaped(), htmlEscaped(p->note(lang)).replace('\n', "<br>"));
        if (!p->words.empty()) {
            QStringList glossed;
            // Any language but "uz" gets the ru gloss. Both places are filled by one arg call, so
            // a "%2" inside a word stays as it is.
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
    // Three phrases open at a height of 420, two at 300.
    resize(440, phrases.size() > 2 ? 420 : 300);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The focus is normally in the text browser, a child, so the shortcut has to cover children
    // too.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    body_->setFocus();
}

// Leaves out the heading, which is in its own label.
QString TranslationWindow::plainText() const { return body_->toPlainText(); }

}  // namespace kestu
