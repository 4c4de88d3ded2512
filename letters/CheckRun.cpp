/*
 * Runs the checker over the window's text, on the calling thread or on a pool thread, and hands
 * back findings with their places in UTF-16. CheckRunner numbers every request with a growing
 * generation and keeps at most one running and one waiting. When a run ends, finished() starts the
 * waiting one and emits the result only if its generation is still the newest.
 */
#include "letters/CheckRun.h"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <string>

#include "letters/Placeholders.h"

namespace kestu::letters {

CheckResult runCheck(const QString& text, checker::Kind kind, checker::Lang lang) {
    CheckResult out;
    const std::string utf8 = text.toStdString();
    bool blank = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    if (!blank) out.findings = checker::check(utf8, kind, lang);

    // A view into the string's own buffer, not a copy: `text` must stay unchanged while the spans
    // are worked out.
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    // Every finding mapped in one walk over the text.
    out.underlines = underlineSpans(units, out.findings);

    out.placeholders = placeholderSpans(units);
    return out;
}

CheckRunner::CheckRunner(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFutureWatcher<CheckResult>::finished, this, &CheckRunner::finished);
}

// A check still running finishes on its own copy of the text; its result goes nowhere.
CheckRunner::~CheckRunner() = default;

void CheckRunner::start(const QString& text, checker::Kind kind, checker::Lang lang) {
    Input input{text, kind, lang, ++generation_};
    if (running_) {
        waiting_ = std::move(input);
        return;
    }
    launch(std::move(input));
}

void CheckRunner::launch(Input input) {
    running_ = true;
    watcher_.setFuture(QtConcurrent::run([input = std::move(input)] {
        CheckResult result = runCheck(input.text, input.kind, input.lang);
        result.generation = input.generation;
        return result;
    }));
}

// Dropping the waiting text and taking a new generation makes a check still running on the pool
// stale, so finished() won't emit it.
CheckResult CheckRunner::runNow(const QString& text, checker::Kind kind, checker::Lang lang) {
    waiting_.reset();
    CheckResult result = runCheck(text, kind, lang);
    result.generation = ++generation_;
    return result;
}

void CheckRunner::invalidate() {
    ++generation_;
    waiting_.reset();
}

void CheckRunner::finished() {
    running_ = false;
    // Copied before launch() gives the watcher a new future. If generation 5 ran while 6 waited, 6
    // starts here and 5 fails the comparison below.
    const CheckResult result = watcher_.result();
    if (waiting_) {
        Input next = std::move(*waiting_);
        waiting_.reset();
        launch(std::move(next));
    }
    if (result.generation == generation_) emit done(result);
}

}  // namespace kestu::letters
