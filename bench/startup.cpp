// Start-up to the first painted main menu, against a minimal Qt program that
// shows one frameless window with one picture of the same size. Both run as
// fresh processes, alternately, in the same run.
//
// usage: bench_startup [runs]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lessons1/Program.h"
#include "runtime/qt/QtPlatform.h"

extern char** environ;

using namespace kestu;

namespace {

// Reports the first paint of a widget and ends the process.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            QObject::eventFilter(o, e);
            static_cast<QWidget*>(o)->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                std::puts("painted");
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }
};

class OnePicture : public QWidget {
public:
    OnePicture() {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setFixedSize(612, 511);
        move(320, 93);
        const EmbeddedPicture* p = nullptr;
        for (const auto& e : lessons1::pictures())
            if (std::strcmp(e.key, "menu/title") == 0) p = &e;
        int w = 0, h = 0;
        if (p) decodeJpeg(p->data, p->size, w, h, pixels_);
        image_ = QImage(reinterpret_cast<const uchar*>(pixels_.data()), w, h, w * 4, QImage::Format_RGB32);
    }
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    std::vector<std::uint32_t> pixels_;
    QImage image_;
};

int child(int argc, char** argv, const std::string& mode) {
    QApplication app(argc, argv);
    FirstPaint probe;
    if (mode == "minimal") {
        auto* w = new OnePicture;
        w->installEventFilter(&probe);
        w->show();
        return QApplication::exec();
    }
    QtPlatform platform;
    Program program(platform, "lessons1", lessons1::pictures());
    lessons1::createScreens(program);
    platform.window(program.mainScreen())->canvas()->installEventFilter(&probe);
    program.start();
    return QApplication::exec();
}

double spawnMs(const char* self, const char* mode) {
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid;
    char* args[] = {const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(mode), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid, self, &fa, nullptr, args, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&fa);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc > 2 && std::string(argv[1]) == "--child") return child(argc, argv, argv[2]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<double> program, minimal;
    for (int i = 0; i < runs; ++i) {
        minimal.push_back(spawnMs("/proc/self/exe", "minimal"));
        program.push_back(spawnMs("/proc/self/exe", "program"));
    }
    const double p = median(program), m = median(minimal);
    std::printf("start-up to first painted main menu: lessons1 %.1f ms, one-picture Qt program %.1f ms, "
                "ratio %.2f (median of %d runs)\n",
                p, m, p / m, runs);
    return 0;
}
