// The pointer path through a real canvas: mouse moves delivered to the main
// menu's window across its language buttons, each followed by the repaint it
// asked for, against the same moves delivered to a bare Qt widget of the same
// size with mouse tracking. Interleaved runs; figures are medians.
//
// usage: bench_pointer [runs >= 15]   (under a display server, e.g. xvfb-run)
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>

#include "Spawn.h"
#include "lessons1/Program.h"
#include "runtime/qt/QtPlatform.h"

using namespace kestu;

namespace {

class Bare : public QWidget {
public:
    Bare() {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFixedSize(612, 511);
    }
};

// Microseconds per move, each move followed by whatever repaint it caused.
double storm(QWidget* target) {
    const auto t0 = std::chrono::steady_clock::now();
    int events = 0;
    for (int pass = 0; pass < 4; ++pass)
        for (int x = 180; x < 420; x += 4, ++events) {
            const QPointF p(x, 450);
            QMouseEvent move(QEvent::MouseMove, p, target->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QApplication::processEvents();
        }
    QGuiApplication::sync();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / events;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = bench::runsFrom(argc, argv);
    QApplication app(argc, argv);
    QtPlatform platform;
    Program program(platform, "lessons1", lessons1::pictures());
    lessons1::createScreens(program);
    program.start();
    Bare bare;
    bare.move(320, 93);
    bare.show();
    QWidget* canvas = platform.window(program.mainScreen())->canvas();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    storm(canvas);  // decodes the buttons' pictures once
    std::vector<double> real, ref;
    long pixels = 0;
    for (int i = 0; i < runs; ++i) {
        ref.push_back(storm(&bare));
        const long before = program.mainScreen().pixelsRepainted();
        real.push_back(storm(canvas));
        pixels = program.mainScreen().pixelsRepainted() - before;
    }
    const double r = bench::median(real), b = bench::median(ref);
    std::printf("pointer moves across the main menu's buttons, medians of %d interleaved runs\n", runs);
    std::printf("  real canvas %.1f us per move (%ld pixels repainted per run), bare widget %.1f us, ratio %.2f\n", r,
                pixels, b, r / b);
    platform.destroyWindows();
    return 0;
}
