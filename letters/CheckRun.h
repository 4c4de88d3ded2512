// One run of the checker over the letter as the window holds it, with what
// the window marks: the findings' spans and the placeholders', in the
// editor's UTF-16 positions. A plain function of its input, so that it runs
// on any thread; CheckRunner runs it off the window's thread.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "checker/Checker.h"
#include "letters/Findings.h"

namespace kestu::letters {

struct CheckResult {
    unsigned long long generation = 0;  // of the text it was made from
    std::vector<checker::Finding> findings;
    std::vector<TextSpan> underlines;    // of each finding, in order; may be invalid
    std::vector<TextSpan> placeholders;  // each [placeholder] still in the text
};

// Runs the checker on the text: nothing written yet is nothing to correct.
CheckResult runCheck(const QString& text, checker::Kind kind, checker::Lang lang);

// Runs checks on a thread of the pool, one at a time. A text handed in while
// one runs waits for it, and only the newest waiting text is checked; a
// result whose generation is no longer the newest is dropped, never shown.
class CheckRunner : public QObject {
    Q_OBJECT
public:
    explicit CheckRunner(QObject* parent = nullptr);
    ~CheckRunner() override;

    // Checks this text off the window's thread; `done` follows with the result.
    void start(const QString& text, checker::Kind kind, checker::Lang lang);
    // Checks it now, on this thread; whatever runs or waits becomes stale.
    CheckResult runNow(const QString& text, checker::Kind kind, checker::Lang lang);
    // Makes whatever runs or waits stale (the text changed since).
    void invalidate();
    bool busy() const { return running_; }

signals:
    void done(const kestu::letters::CheckResult& result);

private:
    void finished();

    struct Input {
        QString text;
        checker::Kind kind;
        checker::Lang lang;
        unsigned long long generation;
    };
    void launch(Input input);

    QFutureWatcher<CheckResult> watcher_;
    unsigned long long generation_ = 0;
    bool running_ = false;
    std::optional<Input> waiting_;
};

}  // namespace kestu::letters
