// The letter checker on a two-page letter (about 1,000 words), and on inputs
// growing to many megabytes to show that the time grows linearly with the
// text. The reference is the plainest pass over the same bytes (counting
// lines), sharing no code with the checker; each figure prints its ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/TwoPageLetter.h"
#include "checker/Checker.h"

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

// The reference: counting the lines of the same large text.
void BM_Reference_CountLines(benchmark::State& state) {
    const std::string text = largeText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Reference_CountLines)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
