/*
 * Lets another process work the letter window through standard input and output. A socket notifier
 * wakes readCommand, which cuts the input into lines; run() carries out each line on the window
 * and answers with one JSON object. Typing is the exception to doing the work before the answer:
 * the text is queued, and a timer sends it to the editor key by key through typeNext. All of this
 * runs from the window's event loop, so commands and keys take turns and need no lock.
 */
#include "letters/Driver.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSocketNotifier>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

#include "letters/Workshop.h"

namespace kestu::letters {

Driver::Driver(Workshop* window) : QObject(window), window_(window) {
    input_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(input_, &QSocketNotifier::activated, this, &Driver::readCommand);
    typing_.setInterval(15);
    connect(&typing_, &QTimer::timeout, this, &Driver::typeNext);
}

// One read may bring part of a line or several. After "sta" nothing runs; after "te\nquit\n" first
// "state" runs, then "quit". The rest waits in the buffer for the next read.
void Driver::readCommand() {
    char chunk[4096];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
        input_->setEnabled(false);  // the test has gone: nothing more to read
        return;
    }
    buffer_.append(chunk, n);
    for (qsizetype end; (end = buffer_.indexOf('\n')) >= 0;) {
        // Decoded only once the line is whole, so a character whose bytes were split between two
        // reads still comes out right.
        const QString line = QString::fromUtf8(buffer_.left(end));
        buffer_.remove(0, end + 1);
        run(line);
    }
}

void Driver::answer(const QString& json) {
    const QByteArray bytes = json.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    // Standard output to a pipe is buffered in blocks; without the flush the other side could wait
    // for an answer that is still held here.
    std::fflush(stdout);
}

// Only the first space separates: "cursor Dear Sir" gives the argument "Dear Sir", with its inner
// spaces kept. An unknown command is answered too, so the other side can count on one answer for
// each line.
void Driver::run(const QString& line) {
    const QString command = line.section(u' ', 0, 0);
    const QString argument = line.section(u' ', 1);
    QJsonObject out{{QStringLiteral("command"), command}};
    if (command == QStringLiteral("type")) {
        // The argument is a JSON string: wrap it to read it.
        const QJsonDocument doc = QJsonDocument::fromJson(("[" + argument + "]").toUtf8());
        // Added to what is still queued, so two "type" commands in a row are typed one after the
        // other. Text that is not valid JSON adds nothing.
        pending_ += doc.array().at(0).toString();
        typing_.start();
    } else if (command == QStringLiteral("text")) {
        out[QStringLiteral("text")] = QString::fromLatin1(window_->letterText().toUtf8().toBase64());
    } else if (command == QStringLiteral("boxes")) {
        QJsonArray boxes;
        for (QMessageBox* box : window_->findChildren<QMessageBox*>()) {
            if (!box->isVisible()) continue;
            QJsonArray buttons;
            for (QAbstractButton* b : box->buttons()) buttons.append(b->objectName());
            boxes.append(QJsonObject{{QStringLiteral("name"), box->objectName()},
                                     {QStringLiteral("text"), box->text()},
                                     {QStringLiteral("buttons"), buttons}});
        }
        out[QStringLiteral("boxes")] = boxes;
    } else if (command == QStringLiteral("click")) {
        bool clicked = false;
        for (QMessageBox* box : window_->findChildren<QMessageBox*>())
            for (QAbstractButton* b : box->buttons())
                if (!clicked && box->isVisible() && b->objectName() == argument) {
                    b->click();
                    clicked = true;
                }
        out[QStringLiteral("clicked")] = clicked;
    } else if (command == QStringLiteral("state")) {
        out[QStringLiteral("modified")] = window_->editor()->document()->isModified();
        out[QStringLiteral("path")] = window_->filePath();
        // Counts UTF-16 units, so a character outside the basic plane counts as 2. At 0 every
        // queued key has been sent to the editor.
        out[QStringLiteral("typing")] = int(pending_.size());
    } else if (command == QStringLiteral("pdf")) {
        out[QStringLiteral("written")] = window_->exportPdf(argument);
    } else if (command == QStringLiteral("cursor")) {
        // As a click before those words puts it.
        QTextCursor found = window_->editor()->document()->find(argument);
        out[QStringLiteral("found")] = !found.isNull();
        if (!found.isNull()) {
            // The search returns its match as a selection; setPosition moves both ends to its
            // start, so the words are not left selected and typing won't replace them.
            found.setPosition(found.selectionStart());
            window_->editor()->setTextCursor(found);
        }
    } else if (command == QStringLiteral("layout")) {
        // Where the window and its controls are on the screen, and the
        // screen's free area (without the desktop's panels).
        const auto rect = [](const QRect& r) { return QJsonArray{r.x(), r.y(), r.width(), r.height()}; };
        out[QStringLiteral("free")] = rect(window_->screen()->availableGeometry());
        out[QStringLiteral("frame")] = rect(window_->frameGeometry());
        QJsonObject widgets;
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || !w->isVisible() || w->inherits("QMessageBox")) continue;
            // Widgets in other top-level windows are left out: the walk up the parents below must
            // end at this window.
            if (w->window() != window_) continue;
            // What of it the window shows: clipped by every parent on the way.
            QRect shown = w->rect();
            // Each step moves the rectangle into the parent's coordinates and cuts it to the
            // parent. A control 20 wide at x = 90 in a parent 100 wide keeps 10. At the end it is
            // in the window's coordinates, which is why the window maps it to the screen.
            for (QWidget* p = w; p != window_; p = p->parentWidget())
                shown = shown.translated(p->pos()).intersected(p->parentWidget()->rect());
            widgets[w->objectName()] = QJsonObject{
                {QStringLiteral("rect"), rect(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()))},
                {QStringLiteral("shown"), rect(QRect(window_->mapToGlobal(shown.topLeft()), shown.size()))}};
        }
        out[QStringLiteral("widgets")] = widgets;
        out[QStringLiteral("notice")] = window_->notice();
        out[QStringLiteral("autosaveProblem")] = window_->autosaveProblem();
    } else if (command == QStringLiteral("save")) {
        // A letter without a file answers false and saveTo is not called, since there is no path
        // to give it.
        out[QStringLiteral("saved")] = window_->filePath().isEmpty() ? false : window_->saveTo(window_->filePath());
    } else if (command == QStringLiteral("snapshot")) {
        out[QStringLiteral("written")] = window_->grab().save(argument, "PNG");
    } else if (command == QStringLiteral("quit")) {
        // After the answer: closing may ask about unsaved changes and wait.
        QTimer::singleShot(0, window_, [w = window_] { w->close(); });
    } else {
        out[QStringLiteral("error")] = QStringLiteral("unknown command");
    }
    // The compact form holds no line breaks, and those inside strings are escaped, so the newline
    // answer() adds is the only one.
    answer(QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact)));
}

// Sends one character for each tick of the timer. The timer stops on the tick that finds the queue
// empty, and the next "type" command starts it again.
void Driver::typeNext() {
    if (pending_.isEmpty()) {
        typing_.stop();
        return;
    }
    // One key, or a surrogate pair as one character.
    const qsizetype n = pending_.at(0).isHighSurrogate() && pending_.size() > 1 ? 2 : 1;
    const QString key = pending_.left(n);
    pending_.remove(0, n);
    QWidget* target = window_->editor();
    // A line break goes in as the Return key, so the editor handles it as a new line typed at the
    // keyboard.
    if (key == QStringLiteral("\n")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(target, &press);
    } else {
        // The key code is 0 because the event's text alone carries the character; this way any
        // letter can be typed, whatever the keyboard layout.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(target, &press);
    }
}

}  // namespace kestu::letters
