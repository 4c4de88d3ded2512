// The phrasebook: every entry of both programs, searched as the learner types
// in English, Russian or Uzbek. Enter or a double click copies the English;
// a button opens the entry's section when it belongs to this program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Phrases.h"
#include "runtime/core/Program.h"
#include "runtime/qt/PhraseUi.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kestu {

class Phrasebook : public BesideWindow {
public:
    // One per program, owned by the screen's window it is opened from, in its
    // language, beside `reading` (global coordinates: what the learner reads
    // there), never over it where the screen has room.
    static Phrasebook& open(Program& program, QWidget* screenWindow, const std::string& lang, const QRect& reading);

    void setQuery(const QString& query);
    QLineEdit* searchField() const { return search_; }
    QListWidget* results() const { return list_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Phrasebook(Program& program);
    void setLanguage(const std::string& lang);
    void refill();
    void currentChanged();
    void copyCurrent();
    void openSection();
    const Phrase* currentPhrase() const;
    Screen* sectionOf(const Phrase& phrase) const;

    Program& program_;
    PhraseSearch search_index_;
    std::string lang_ = "ru";
    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* open_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* count_ = nullptr;
};

}  // namespace kestu
