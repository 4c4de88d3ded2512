// A storm of pointer moves over the main menu's start page: cost per event and
// pixels repainted per event, with the repaint done as the window would.
#include <benchmark/benchmark.h>

#include <vector>

#include "lessons1/Program.h"
#include "tests/support/FakePlatform.h"

using namespace kestu;

namespace {

// Repaints what each event invalidated, as the window does when it next waits.
class PaintingHost : public ScreenHost {
public:
    explicit PaintingHost(Screen& s) : drawn_(s) {}
    void invalidate(const Rect& r) override { pending_.push_back(r); }
    void controlChanged(Control&) override {}
    void cursorChanged(Cursor) override {}
    void screenGone() override {}
    void paint() {
        for (const Rect& r : pending_) drawn_.render(r);
        pending_.clear();
    }

    ScreenBuffer drawn_;

private:
    std::vector<Rect> pending_;
};

struct Menu {
    Menu() : program(platform, "lessons1", lessons1::pictures()) {  // host is set below
        lessons1::createScreens(program);
        program.start();
        host = std::make_unique<PaintingHost>(program.mainScreen());
        program.mainScreen().setHost(host.get());
        host->drawn_.render(Rect{0, 0, 612, 511});
    }
    testing::FakePlatform platform;
    std::unique_ptr<PaintingHost> host;  // outlives the screens
    Program program;
};

void run(benchmark::State& state, const std::vector<std::pair<int, int>>& path) {
    Menu m;
    Screen& s = m.program.mainScreen();
    const long before = s.pixelsRepainted();
    std::size_t i = 0;
    long events = 0;
    for (auto _ : state) {
        const auto [x, y] = path[i++ % path.size()];
        s.pointerMove(x, y);
        m.host->paint();
        ++events;
    }
    state.counters["pixels_per_event"] =
        benchmark::Counter(static_cast<double>(s.pixelsRepainted() - before) / static_cast<double>(events));
}

// Over bare backdrop only: every event runs the reset, which changes nothing.
void BM_ResetOverBackdrop(benchmark::State& state) {
    std::vector<std::pair<int, int>> path;
    for (int x = 20; x < 200; ++x) path.emplace_back(x, 300);
    run(state, path);
}

// Back and forth across the language buttons: highlight, reset, highlight...
void BM_AcrossTheButtons(benchmark::State& state) {
    std::vector<std::pair<int, int>> path;
    for (int x = 180; x < 420; x += 4) path.emplace_back(x, 450);
    run(state, path);
}

}  // namespace

BENCHMARK(BM_ResetOverBackdrop);
BENCHMARK(BM_AcrossTheButtons);
BENCHMARK_MAIN();
