// The translation of a picture: its English, line by line, each with its
// translation in the screen's language, the note and the key words; beside
// the picture, non-modal, selectable, closed with Escape.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/Phrases.h"
#include "runtime/qt/PhraseUi.h"

class QLabel;
class QTextBrowser;

namespace kestu {

class TranslationWindow : public BesideWindow {
public:
    // parent: the screen's window (a window a modal section owns is not blocked by it);
    // wholeScreen: the phrases are those of every visible picture.
    TranslationWindow(QWidget* parent, const std::string& lang, const QString& caption, const QString& heading,
                      const std::vector<const Phrase*>& phrases, bool wholeScreen = false);
    QString plainText() const;

private:
    QLabel* heading_ = nullptr;
    QTextBrowser* body_ = nullptr;
};

}  // namespace kestu
