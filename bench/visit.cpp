// A course program started exactly as its main starts it, with a hook that,
// once the main menu is painted, opens every section screen in turn as a
// menu item does, and then ends the program.
//
//   KESTU_VISIT=open    times each first opening (show to painted and taken
//                       by the display server) and, right after it, plain
//                       tjDecompress2 of the pictures that opening decoded;
//                       prints "open CLASS OPEN_MS DECODE_MS" per screen.
//   KESTU_VISIT=memory  only opens; prints "shown BYTES", the decoded size
//                       (w x h x 4) of every picture shown, main menu included.
//   KESTU_VISIT_CPU=1  also writes each opening's CPU time and page faults
//                       to stderr, to tell the program's work from waiting.
// The parent reads the peak resident memory from wait4.
#include <sys/mman.h>
#include <sys/resource.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QEventLoop>
#include <chrono>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include KESTU_PROGRAM_HEADER
#include "runtime/qt/QtMain.h"
#include "runtime/qt/QtPlatform.h"

using namespace kestu;
using Clock = std::chrono::steady_clock;

namespace {

bool timing() {
    const char* m = std::getenv("KESTU_VISIT");
    return m && std::strcmp(m, "open") == 0;
}

std::set<const EmbeddedPicture*> decodedPictures(const Program& program) {
    std::set<const EmbeddedPicture*> out;
    for (const auto& s : program.screens())
        for (const auto& e : s->elements())
            if (e->picture().decoded()) out.insert(program.picture(e->table().picture));
    return out;
}

// Each picture into fresh memory from the system, as a first decoding writes
// it, and given straight back, so the program's own heap is left as it was.
double decodeAlone(const std::vector<const EmbeddedPicture*>& pictures) {
    const auto t0 = Clock::now();
    tjhandle tj = tjInitDecompress();
    for (const EmbeddedPicture* p : pictures) {
        const std::size_t bytes = std::size_t(p->width) * p->height * 4;
        void* out = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        tjDecompress2(tj, p->data, static_cast<unsigned long>(p->size), static_cast<unsigned char*>(out), p->width,
                      p->width * 4, p->height, TJPF_BGRX, TJFLAG_ACCURATEDCT);
        munmap(out, bytes);
    }
    tjDestroy(tj);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The pictures a screen shows once painted, each once.
std::vector<const EmbeddedPicture*> shownBy(const Program& program, const Screen& screen) {
    std::set<const EmbeddedPicture*> out;
    for (const auto& e : screen.elements())
        if (e->Visible() && e->picture().decoded()) out.insert(program.picture(e->table().picture));
    return {out.begin(), out.end()};
}

// Ends the modal run of a screen once its window has been painted.
class PaintedThenClose : public QObject {
public:
    PaintedThenClose(Program& program, Screen& screen, Clock::time_point& painted,
                     std::vector<const EmbeddedPicture*>& shown)
        : program_(program), screen_(screen), painted_(painted), shown_(shown) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint) {
            done_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, [this] {
                QGuiApplication::sync();
                painted_ = Clock::now();
                shown_ = shownBy(program_, screen_);
                program_.Close(screen_);
            });
        }
        return false;
    }

private:
    Program& program_;
    Screen& screen_;
    Clock::time_point& painted_;
    std::vector<const EmbeddedPicture*>& shown_;
    bool done_ = false;
};

// A learner's pause: what the program left for later (the icon, giving back a
// closed window) is done before the next click, as it would be.
void pause() {
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
}

void visitAll(Program& program) {
    auto& platform = static_cast<QtPlatform&>(program.platform());
    for (const auto& s : program.screens()) {
        if (s.get() == &program.mainScreen()) continue;
        pause();
        Clock::time_point painted;
        std::vector<const EmbeddedPicture*> shown;
        PaintedThenClose watch(program, *s, painted, shown);
        platform.window(*s)->canvas()->installEventFilter(&watch);
        rusage r0{}, r1{};
        getrusage(RUSAGE_SELF, &r0);
        const auto t0 = Clock::now();
        program.ShowModal(*s);
        getrusage(RUSAGE_SELF, &r1);
        if (std::getenv("KESTU_VISIT_CPU"))
            std::fprintf(stderr, "%s cpu %.1f ms faults %ld\n", s->table().cls,
                         ((r1.ru_utime.tv_sec - r0.ru_utime.tv_sec) + (r1.ru_stime.tv_sec - r0.ru_stime.tv_sec)) * 1e3 +
                             ((r1.ru_utime.tv_usec - r0.ru_utime.tv_usec) + (r1.ru_stime.tv_usec - r0.ru_stime.tv_usec)) / 1e3,
                         r1.ru_minflt - r0.ru_minflt);
        if (!timing()) continue;
        const double open = std::chrono::duration<double, std::milli>(painted - t0).count();
        std::printf("open %s %.3f %.3f\n", s->table().cls, open, decodeAlone(shown));
    }
    if (!timing()) {
        long bytes = 0;
        for (const EmbeddedPicture* p : decodedPictures(program)) bytes += 4L * p->width * p->height;
        std::printf("shown %ld\n", bytes);
    }
    std::fflush(stdout);
    _exit(0);
}

class MenuPainted : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint) {
            if (auto* canvas = dynamic_cast<Canvas*>(watched)) {
                done_ = true;
                Program& program = canvas->screen().program();
                // The first click comes after what the start left for later (the icon).
                QTimer::singleShot(200, [&program] { visitAll(program); });
            }
        }
        return false;
    }

private:
    bool done_ = false;
};

void install() { QCoreApplication::instance()->installEventFilter(new MenuPainted); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)

int main(int argc, char** argv) {
    return runProgram(argc, argv, KESTU_PROGRAM::pictures(), KESTU_PROGRAM::iconPng(), KESTU_PROGRAM::createScreens);
}
