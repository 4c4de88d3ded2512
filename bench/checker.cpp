// The letter checker on a two-page letter (about 1,000 words), and on inputs
// growing to many megabytes to show that the time grows linearly with the
// text. The reference is the plainest pass over the same bytes (counting
// lines), sharing no code with the checker; each figure prints its ratio.
// Many findings on one line against the same findings on as many lines shows
// that a long line costs no more than many short ones, in the checker and in
// the workshop's mapping of findings to places in its text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/TwoPageLetter.h"
#include "checker/Checker.h"
#include "letters/Findings.h"

using namespace kestu::checker;

namespace {

// Bytes of letter text; the letter's body repeated with its layout once.
std::string largeText(std::size_t bytes) {
    std::string text = "16 May 2026\n\nDear Sir or Madam,\n\n";
    for (int i = 0; text.size() < bytes; ++i) text += std::string(kParagraphs[i % 4]) + "\n\n";
    return text + "Yours faithfully,\n\nTimur Aliyev\n";
}

void BM_TwoPageLetter(benchmark::State& state) {
    const std::string text = twoPageLetter();
    std::size_t found = 0;
    for (auto _ : state) {
        const auto fs = check(text, Kind::Letter, Lang::En);
        found = fs.size();
        benchmark::DoNotOptimize(fs.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["findings"] = static_cast<double>(found);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_TwoPageLetter)->Unit(benchmark::kMicrosecond);

// Seconds for the reference pass (counting lines) over the text, best of a few.
double referenceSeconds(const std::string& text) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

void BM_LargeText(benchmark::State& state) {
    const std::string text = largeText(static_cast<std::size_t>(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(check(text, Kind::Letter, Lang::En).size());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<int64_t>(text.size()));
    // How many times slower than merely counting the lines of the same text.
    state.counters["x_count_lines"] = seconds / static_cast<double>(state.iterations()) / referenceSeconds(text);
}
BENCHMARK(BM_LargeText)->RangeMultiplier(4)->Range(64 << 10, 16 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Inputs made to trip a backtracking matcher: one endless line of figures and
// dots, one of apostrophes, one salutation-like line.
void BM_HostileLine(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(1));
    std::string text;
    switch (state.range(0)) {
    case 0:
        while (text.size() < n) text += "12.05.";
        break;
    case 1:
        while (text.size() < n) text += "don't'";
        break;
    default:
        text = "Dear";
        while (text.size() < n) text += " Mr";
        text += "!";
    }
    for (auto _ : state) benchmark::DoNotOptimize(check(text, Kind::Letter, Lang::En).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_HostileLine)->ArgsProduct({{0, 1, 2}, {1 << 20, 4 << 20}})->Unit(benchmark::kMillisecond);

// A letter whose body holds `n` contractions (one finding each), all on one
// line or each on its own. Cyrillic before each makes columns differ from
// bytes, as in a learner's letter.
std::string findingsText(int n, bool oneLine) {
    std::string body;
    for (int i = 0; i < n; ++i) body += i == 0 ? "" : oneLine ? " " : "\n", body += "«Ташкент» we can\u2019t";
    return "16 May 2026\n\nDear Mr Lee,\n\n" + body + "\n\nYours sincerely,\n\nTimur Aliyev\n";
}

constexpr int kManyFindings = 16000;

double bestSeconds(const auto& run) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// 16,000 findings on one line (arg 1) or on 16,000 lines (arg 0).
void BM_ManyFindings(benchmark::State& state) {
    const std::string text = findingsText(kManyFindings, state.range(0) == 1);
    std::size_t found = 0;
    for (auto _ : state) {
        const auto fs = check(text, Kind::Letter, Lang::En);
        found = fs.size();
        benchmark::DoNotOptimize(fs.data());
    }
    state.counters["findings"] = static_cast<double>(found);
}
BENCHMARK(BM_ManyFindings)->ArgName("one_line")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The ratio itself: the one line's time over the many lines' (best of three
// each); within 3 the checker is linear in a line's length.
void BM_OneLineAgainstManyLines(benchmark::State& state) {
    const std::string one = findingsText(kManyFindings, true), many = findingsText(kManyFindings, false);
    double ratio = 0;
    for (auto _ : state) {
        const double a = bestSeconds([&] { benchmark::DoNotOptimize(check(one, Kind::Letter, Lang::En).size()); });
        const double b = bestSeconds([&] { benchmark::DoNotOptimize(check(many, Kind::Letter, Lang::En).size()); });
        ratio = a / b;
    }
    state.counters["x_many_lines"] = ratio;
}
BENCHMARK(BM_OneLineAgainstManyLines)->Iterations(1)->Unit(benchmark::kMillisecond);

// UTF-8 to UTF-16 as the editor holds the text; nothing of the workshop's.
std::u16string utf16(const std::string& s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        std::size_t n;
        if (c < 0x80) {
            cp = c, n = 1;
        } else if (c < 0xE0) {
            cp = c & 0x1F, n = 2;
        } else if (c < 0xF0) {
            cp = c & 0x0F, n = 3;
        } else {
            cp = c & 0x07, n = 4;
        }
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += n;
    }
    return out;
}

// The workshop's mapping of a check's 16,000 findings to places in its text,
// all at once (one walk), on 16,000 lines (arg 0) or one line (arg 1).
void BM_FindingsMap(benchmark::State& state) {
    const std::string text = findingsText(kManyFindings, state.range(0) == 1);
    const std::u16string units = utf16(text);
    const auto fs = check(text, Kind::Letter, Lang::En);
    for (auto _ : state) benchmark::DoNotOptimize(kestu::letters::underlineSpans(units, fs).data());
    state.counters["findings"] = static_cast<double>(fs.size());
}
BENCHMARK(BM_FindingsMap)->ArgName("one_line")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same mapping one finding at a time, each from the start of the text:
// the way a loop over underlineSpan would pay, for comparison.
void BM_FindingsMapOneByOne(benchmark::State& state) {
    const std::string text = findingsText(kManyFindings, false);
    const std::u16string units = utf16(text);
    const auto fs = check(text, Kind::Letter, Lang::En);
    for (auto _ : state)
        for (const Finding& f : fs) benchmark::DoNotOptimize(kestu::letters::underlineSpan(units, f));
}
BENCHMARK(BM_FindingsMapOneByOne)->Iterations(2)->Unit(benchmark::kMillisecond);

// The reference: counting the lines of the same large text.
void BM_Reference_CountLines(benchmark::State& state) {
    const std::string text = largeText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Reference_CountLines)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
