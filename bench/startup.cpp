// Start to the first painted main menu, wall and CPU time, against the floor:
// a minimal Qt program showing one frameless window of the menu's size with
// one embedded picture (bench/floor). Every run starts the real programs as
// a learner does (icon, signal handlers, all of it), with a preloaded hook
// that ends a process once its first window is painted; the floor gets the
// same hook. Runs are interleaved; figures are medians.
//
// The same again at twice the size (QT_SCALE_FACTOR=2): the programs draw
// their 2x pictures, the floor its title's 2x drawing. A learner at twice the
// density has twice the screen's pixels too, so these runs get a virtual
// screen of their own, 3200x2000: the 1600x1000 screen of the 1x runs at twice
// the density. On a 1600x1000 screen the menu does not fit at 2x and opens
// with scroll bars, which measures that corner case rather than a start.
//
// usage: bench_startup [runs >= 15]   (under a display server, e.g. xvfb-run)
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "Spawn.h"

namespace {

int measure(int runs, const char* density, const std::vector<std::string>& env) {
    const std::vector<std::pair<const char*, const char*>> programs{
        {"floor", KESTU_FLOOR}, {"lessons1", KESTU_LESSONS1}, {"lessons2", KESTU_LESSONS2}};
    std::map<std::string, std::vector<double>> wall, cpu;
    for (int i = 0; i < runs; ++i)
        for (const auto& [name, path] : programs) {
            const bench::Run r = bench::spawn(path, env);
            if (!r.ok) {
                std::fprintf(stderr, "%s did not start and paint\n", name);
                return 1;
            }
            wall[name].push_back(r.wallMs);
            cpu[name].push_back(r.cpuMs);
        }
    const double fw = bench::median(wall["floor"]), fc = bench::median(cpu["floor"]);
    std::printf("start to first painted main menu at %s, medians of %d interleaved runs\n", density, runs);
    std::printf("  floor program: wall %.1f ms, CPU %.1f ms\n", fw, fc);
    for (const char* name : {"lessons1", "lessons2"}) {
        const double w = bench::median(wall[name]), c = bench::median(cpu[name]);
        std::printf("  %s: wall %.1f ms (ratio %.2f), CPU %.1f ms (ratio %.2f)\n", name, w, w / fw, c, c / fc);
    }
    return 0;
}

// An Xvfb of W x H x 24 on a free display; its display number, or -1.
struct VirtualScreen {
    pid_t pid = -1;
    int display = -1;
    VirtualScreen(int w, int h) {
        int fds[2];
        if (pipe(fds) != 0) return;
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(fds[1]), size = std::to_string(w) + "x" + std::to_string(h) + "x24";
        std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", size, "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
        close(fds[1]);
        char buf[32] = {};
        if (pid > 0 && read(fds[0], buf, sizeof buf - 1) > 0) display = std::atoi(buf);
        close(fds[0]);
    }
    ~VirtualScreen() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = bench::runsFrom(argc, argv);
    const std::string hook = "LD_PRELOAD=" KESTU_HOOK;
    if (const int failed = measure(runs, "1x", {hook})) return failed;
    const VirtualScreen doubled(3200, 2000);
    if (doubled.display < 0) {
        std::fprintf(stderr, "cannot start Xvfb for the 2x runs\n");
        return 1;
    }
    return measure(runs, "2x (QT_SCALE_FACTOR=2, a 3200x2000 screen)",
                   {hook, "QT_SCALE_FACTOR=2", "DISPLAY=:" + std::to_string(doubled.display)});
}
