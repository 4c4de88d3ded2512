// The workshop's cost of one keystroke on a two-page letter: a character
// typed into its editor, with everything that runs on that change (the title,
// the copy's mark, the part the cursor is in and the phrases for it), then the
// checker's run with its underlines and list of findings, which the window
// runs shortly after each change. Beside it, the checker alone on the same
// text. The budget is one frame at 60 Hz (16.7 ms): a keystroke whose work
// fits in it shows its letter and its underlines on the next frame.
#include "letters/Workshop.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <cstdio>
#include <memory>

#include "bench/TwoPageLetter.h"
#include "checker/Checker.h"

using namespace kestu;

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
std::unique_ptr<letters::Workshop> g_window;

// Types one letter in the middle of the body, or takes one away, so that the
// letter stays the same length over the run.
void keystroke(QPlainTextEdit* editor, bool add) {
    QTextCursor cursor(editor->document()->findBlockByNumber(editor->document()->blockCount() / 2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    editor->setTextCursor(cursor);
    if (add)
        cursor.insertText(QStringLiteral("s"));
    else
        cursor.deletePreviousChar();
}

void BM_WorkshopKeystroke(benchmark::State& state) {
    QPlainTextEdit* editor = g_window->editor();
    editor->setPlainText(QString::fromStdString(twoPageLetter()));
    g_window->checkNow();
    bool add = true;
    for (auto _ : state) {
        keystroke(editor, add);
        add = !add;
        g_window->checkNow();  // what the change's timer runs
        benchmark::DoNotOptimize(g_window->findings().size());
    }
    state.counters["findings"] = static_cast<double>(g_window->findings().size());
    state.counters["frame_budget_ms"] = kFrameBudgetMs;
}
BENCHMARK(BM_WorkshopKeystroke)->Unit(benchmark::kMillisecond);

// The checker alone on the same letter, for what the window adds to it.
void BM_CheckerAloneOnTheSameLetter(benchmark::State& state) {
    const std::string text = twoPageLetter();
    for (auto _ : state)
        benchmark::DoNotOptimize(checker::check(text, checker::Kind::Letter, checker::Lang::Ru).size());
}
BENCHMARK(BM_CheckerAloneOnTheSameLetter)->Unit(benchmark::kMillisecond);

// The figures again as one line each: the keystroke against its budget.
class BudgetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double ms = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond ? 1.0 : 1e-3);
            std::printf("%s: %.3f ms a keystroke, %.1f%% of a %.1f ms frame\n", run.benchmark_name().c_str(), ms,
                        100.0 * ms / kFrameBudgetMs, kFrameBudgetMs);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The copies the window makes of its letter go to a folder of the run's own.
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    QApplication app(argc, argv);
    g_window = std::make_unique<letters::Workshop>(checker::Lang::Ru);
    g_window->show();
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_window->editor()->document()->setModified(false);
    g_window.reset();
    return 0;
}
