// A way for the tests to drive a real `letters` process: commands on its
// standard input, one JSON answer a line on its standard output. Started only
// when KESTU_LETTERS_DRIVE is set; the learner's program never reads stdin.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace kestu::letters {

class Workshop;

// Commands:
//   type TEXT      types TEXT (JSON string) into the letter, a key every few
//                  milliseconds, as a learner does; answers at once
//   text           the letter exactly as it is, {"text": base64 of its UTF-8}
//   boxes          the message boxes shown: their names, texts and buttons
//   click NAME     clicks the button of that object name in a shown box
//   state          {"modified", "path", "typing"}: keys still to type
//   pdf PATH       exports the letter as a PDF to PATH
//   cursor WORDS   puts the cursor before the first WORDS in the letter
//   layout         the screen's free area, the window's frame, and each named
//                  control's place and the part of it the window shows
//   save           saves the letter to its file, as Ctrl+S does
//   snapshot PATH  the window as a PNG picture
//   quit           closes the window as the learner does
class Driver : public QObject {
    Q_OBJECT
public:
    explicit Driver(Workshop* window);

private:
    void readCommand();
    void run(const QString& line);
    void typeNext();
    void answer(const QString& json);

    Workshop* window_;
    QSocketNotifier* input_;
    QString pending_;  // what is still to be typed
    QByteArray buffer_;
    QTimer typing_;
};

}  // namespace kestu::letters
