// What the translation window and the phrasebook share: the learner's
// language on a screen, their words in it, their look, and the hooks the
// canvas calls (its context menu, F1, Ctrl+F, Shift+F10 and the Menu key).
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "runtime/core/Screen.h"

class QMenu;
class QWidget;

namespace kestu {

class Canvas;

// "ru" or "uz": a section screen's own language; on the main menu Russian
// unless the learner chose the Uzbek list.
std::string screenLanguage(const Screen& screen);

// The windows' words in one language.
struct PhraseWords {
    QString translation, phrasebook, noEnglish, noEnglishOnScreen, keyWords, note, search, searchHint, openSection, closeSectionFirst,
        otherPart, copied, section, results;
};
const PhraseWords& phraseWords(const std::string& lang);

// The course's look for the two windows: the menu's pale yellow and magenta,
// PT Serif for English as the panels draw it.
void stylePhraseWindow(QWidget& window);
QString htmlEscaped(const char* utf8);

// Adds "Translation" and "Phrasebook" to a picture's context menu.
void addPhraseActions(QMenu& menu, Canvas& canvas, const Element& element);
// F1, Ctrl+F, Shift+F10 and the Menu key on a screen's canvas.
void installPhraseKeys(Canvas& canvas);

}  // namespace kestu
