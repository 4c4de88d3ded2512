// The letter checker on a two-page letter (about 1,000 words), and on inputs
// growing to many megabytes to show that the time grows linearly with the
// text. The reference is the plainest pass over the same bytes (counting
// lines), sharing no code with the checker; each figure prints its ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "checker/Checker.h"

using namespace kestu::checker;

namespace {

// A paragraph of an ordinary letter with a few things the rules look at:
// dates, amounts, a contraction, an attachment, a reference number.
const char* const kParagraphs[] = {
    "With reference to your letter of 12 May, we are pleased to confirm that the goods you ordered on "
    "02/05/2026 left our warehouse in Leeds this morning. The consignment consists of forty cartons of office "
    "furniture, packed on six pallets, and should reach Tashkent within three weeks.",
    "Please find attached a copy of the bill of lading and our invoice No. 2026-0412 for \u00a33,400.50. "
    "We're sure you'll find everything in order; if not, please let us know at once so that we can put it "
    "right before the goods arrive.",
    "As agreed, payment is due within thirty days of delivery. Our bank details are given on the invoice, and "
    "we would be grateful if you could quote our reference PH/2026/118 when you make the transfer. Our office "
    "is open from 9.30 to 17.00, Monday to Friday.",
    "We would also like to take this opportunity to thank you for your continued custom. Our new catalogue will "
    "be published in September, and we shall send you a copy as soon as it is printed.",
};

std::string twoPageLetter() {
    std::string text =
        "Parker & Hughes Ltd\n18 Mill Lane\nLeeds LS1 4AB\n\nMr Timur Aliyev\nCrescent Trading Ltd\n"
        "12 University Street\nTashkent 100095\n\n16 May 2026\n\nDear Mr John Aliyev,\n\n";
    int words = 0;
    for (int i = 0; words < 1000; ++i) {
        const std::string p = kParagraphs[i % 4];
        words += static_cast<int>(std::count(p.begin(), p.end(), ' ')) + 1;
        text += p + "\n\n";
    }
    return text + "Yours Sincerely,\n\nMargaret O'Connor\nSales Director\n";
}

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
