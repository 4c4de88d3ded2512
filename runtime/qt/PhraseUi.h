// What the translation window and the phrasebook share: their words in the
// screen's language, their look, their place beside what the learner reads,
// and the hooks the canvas calls (its context menu, F1, Ctrl+F, Shift+F10 and
// the Menu key).
#pragma once

#include <QDialog>
#include <QMargins>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Screen.h"

class QMenu;
class QWidget;

namespace kestu {

class Canvas;

// The words of the text menu and of the two windows in one language ("ru" or
// "uz", as Screen::language says).
struct PhraseWords {
    QString translation, phrasebook, noEnglish, noEnglishOnScreen, keyWords, note, search, searchHint, openSection, closeSectionFirst,
        otherPart, copied, section, results, copyText;
};
const PhraseWords& phraseWords(std::string_view lang);

// A phrase window's place beside what the learner reads (global coordinates),
// by the placement rule, with the frame the window manager last gave such a
// window; placed again once it is framed, if the frame was not the one
// counted on. Later moves are the learner's own.
class BesidePlacement {
public:
    void place(QWidget& window, const QRect& reading);
    // From the window's show and move events.
    void shown() { framed_ = false; }
    void moved(QWidget& window);
    const QRect& reading() const { return reading_; }

private:
    void placeWith(QWidget& window, const QMargins& frame);
    QRect reading_;
    QMargins placedFrame_;
    bool framed_ = true;
};

// The translation window and the phrasebook: modeless, resizable, beside
// what the learner reads.
class BesideWindow : public QDialog {
public:
    explicit BesideWindow(QWidget* parent);
    // Puts the window beside `reading` (global coordinates), inside the screen's free area.
    void placeBeside(const QRect& reading) { placement_.place(*this, reading); }

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    BesidePlacement placement_;
};

// The course's look for the two windows: the menu's pale yellow and magenta,
// PT Serif for English as the panels draw it.
void stylePhraseWindow(QWidget& window);
QString htmlEscaped(const char* utf8);

// Adds "Translation" and "Phrasebook" to a picture's context menu.
void addPhraseActions(QMenu& menu, Canvas& canvas, const Element& element);
// F1, Ctrl+F, Shift+F10 and the Menu key on a screen's canvas.
void installPhraseKeys(Canvas& canvas);

}  // namespace kestu
