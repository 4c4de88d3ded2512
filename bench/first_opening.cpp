// The first opening of each section screen: decoding and drawing its visible
// pictures, against decoding the same pictures alone; then the resident
// memory once every screen has been drawn.
//
// usage: bench_first_opening
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "lessons1/Program.h"
#include "tests/support/FakePlatform.h"

using namespace kestu;

namespace {

// Builds a program's screens on a fake platform and takes them one at a time: first it times
// decoding the pictures of the visible elements, then a render of the whole client area. Each
// screen gets a line of its own, and totals follow. Resident memory is read from the kernel's
// process status, once before the program is built and again while its drawn screens still exist.
double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // For "VmRSS:   5120 kB", substr(6) drops the label; stol skips the blanks and stops before
    // the unit, giving 5120.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void visit(const char* name, std::span<const EmbeddedPicture> pictures, void (*create)(Program&)) {
    testing::FakePlatform platform;
    Program program(platform, name, pictures);
    create(program);
    double drawTotal = 0, decodeTotal = 0;
    for (const auto& screen : program.screens()) {
        // Pure decoding of the pictures the opening shows, each once.
        std::set<const EmbeddedPicture*> shown;
        // The set keeps a picture shared by several elements from being decoded, and counted,
        // twice.
        for (const auto& e : screen->elements())
            if (e->Visible()) shown.insert(program.picture(e->table().picture));
        shown.erase(nullptr);
        const auto d0 = std::chrono::steady_clock::now();
        for (const EmbeddedPicture* p : shown) {
            int w, h;
            std::vector<std::uint32_t> px;
            decodeJpeg(p->data, p->size, w, h, px);
        }
        const double decode = ms(std::chrono::steady_clock::now() - d0);

        const auto t0 = std::chrono::steady_clock::now();
        screen->render(Rect{0, 0, screen->clientWidth(), screen->clientHeight()});
        const double draw = ms(std::chrono::steady_clock::now() - t0);
        // Screens without pictures stay out of both totals, so the final ratio compares drawing
        // and decoding over the same screens.
        if (!shown.empty()) {
            drawTotal += draw;
            decodeTotal += decode;
        }
        // With nothing decoded, a ratio would divide by a time close to zero.
        if (shown.empty()) {
            std::printf("%s %-7s first opening %7.2f ms, no pictures yet\n", name, screen->table().cls, draw);
            continue;
        }
        std::printf("%s %-7s first opening %7.2f ms, decoding alone %7.2f ms, ratio %.2f (%zu pictures)\n", name,
                    screen->table().cls, draw, decode, draw / decode, shown.size());
    }
    std::printf("%s all screens: first openings %.1f ms, decoding alone %.1f ms, ratio %.2f\n", name, drawTotal,
                decodeTotal, decodeTotal > 0 ? drawTotal / decodeTotal : 0.0);
    std::printf("%s resident memory with every screen drawn: %ld KiB\n", name, residentKiB());
}

}  // namespace

int main() {
    std::printf("resident memory at start: %ld KiB\n", residentKiB());
    visit("lessons1", lessons1::pictures(), lessons1::createScreens);
    return 0;
}
