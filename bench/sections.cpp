// The first opening of every section screen through its real Qt window, and
// the resident memory once all have been opened, for both programs.
//
// Opening: from the modal show, as a menu item does it, to the window painted
// and taken by the display server, against plain tjDecompress2 of the
// pictures that opening decoded, timed right after it in the same process.
// Memory: peak resident memory of the program after opening every section
// once, against the floor program's peak plus the decoded size (w x h x 4) of
// every picture shown. Each run is a fresh process (bench/visit.cpp); runs of
// the programs and the floor are interleaved; figures are medians.
//
// usage: bench_sections [runs >= 15]   (under a display server, e.g. xvfb-run)
#include <cstdio>
#include <map>
#include <sstream>

#include "Spawn.h"

namespace {

struct Opening {
    std::vector<double> open, decode;
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = bench::runsFrom(argc, argv);
    const std::vector<std::pair<const char*, const char*>> programs{{"lessons1", KESTU_VISIT1},
                                                                    {"lessons2", KESTU_VISIT2}};
    std::map<std::string, std::map<std::string, Opening>> openings;
    std::map<std::string, std::vector<std::string>> order;
    std::map<std::string, std::vector<double>> peak, shown;
    std::vector<double> floorPeak;
    for (int i = 0; i < runs; ++i) {
        const bench::Run f = bench::spawn(KESTU_FLOOR, {"LD_PRELOAD=" KESTU_HOOK});
        if (!f.ok) return std::fprintf(stderr, "the floor program failed\n"), 1;
        floorPeak.push_back(static_cast<double>(f.peakKiB));
        for (const auto& [name, path] : programs) {
            const bench::Run o = bench::spawn(path, {"KESTU_VISIT=open", "SDL_AUDIODRIVER=dummy"});
            const bench::Run m = bench::spawn(path, {"KESTU_VISIT=memory", "SDL_AUDIODRIVER=dummy"});
            if (!o.ok || !m.ok) return std::fprintf(stderr, "%s failed to visit its screens\n", name), 1;
            std::istringstream lines(o.out);
            std::string word, cls;
            double open, decode;
            while (lines >> word >> cls >> open >> decode) {
                auto& s = openings[name][cls];
                if (s.open.empty() && i == 0) order[name].push_back(cls);
                s.open.push_back(open);
                s.decode.push_back(decode);
            }
            long bytes = 0;
            std::sscanf(m.out.c_str(), "shown %ld", &bytes);
            peak[name].push_back(static_cast<double>(m.peakKiB));
            shown[name].push_back(static_cast<double>(bytes) / 1024.0);
        }
    }
    std::printf("first opening of each section screen, medians of %d runs (ms)\n", runs);
    for (const auto& [name, path] : programs) {
        double sumOpen = 0, sumDecode = 0, worst = 0;
        for (const std::string& cls : order[name]) {
            const auto& s = openings[name][cls];
            const double o = bench::median(s.open), d = bench::median(s.decode);
            sumOpen += o;
            sumDecode += d;
            if (d > 0) worst = std::max(worst, o / d);
            std::printf("  %s %-7s opening %6.2f, decoding alone %6.2f, ratio %s\n", name, cls.c_str(), o, d,
                        d > 0 ? std::to_string(o / d).substr(0, 4).c_str() : "-");
        }
        std::printf("  %s all sections: opening %.1f, decoding alone %.1f, ratio %.2f (worst screen %.2f)\n", name,
                    sumOpen, sumDecode, sumOpen / sumDecode, worst);
    }
    const double f = bench::median(floorPeak);
    std::printf("peak resident memory after opening every section once, medians of %d runs\n", runs);
    for (const auto& [name, path] : programs) {
        const double p = bench::median(peak[name]), s = bench::median(shown[name]);
        std::printf("  %s %.0f KiB; floor %.0f KiB + pictures shown %.0f KiB = %.0f KiB; ratio %.2f\n", name, p, f, s,
                    f + s, p / (f + s));
    }
    return 0;
}
