// A real window with the pointer-case screen; prints each handler that runs,
// one name a line, and ends on SIGTERM. Lines starting with '#' tell the
// driving test what has been handled: "#painted" after the first paint, and
// "#mouse" after each mouse event has gone through its widget, so the test
// waits for the window instead of guessing with sleeps.
#include <QApplication>
#include <QEvent>
#include <cstdio>

#include "runtime/qt/QtPlatform.h"
#include "tests/support/PointerScreen.h"

namespace {

class Target : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* e) override {
        const QEvent::Type type = e->type();
        const bool widget = receiver->isWidgetType();
        const bool result = QApplication::notify(receiver, e);
        if (!widget) return result;
        switch (type) {
        case QEvent::Paint:
            if (!painted_) {
                painted_ = true;
                say("#painted");
            }
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            say("#mouse");
            break;
        default:
            break;
        }
        return result;
    }

    static void say(const char* line) {
        std::printf("%s\n", line);
        std::fflush(stdout);
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    Target app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kestu::testing::PictureSet pics;
    kestu::testing::addPointerPictures(pics);
    const auto sorted = pics.sorted();
    kestu::QtPlatform platform;
    kestu::Program program(platform, "pointer-target", sorted);
    program.add<kestu::testing::PointerScreen>([](const std::string& h) { Target::say(h.c_str()); });
    kestu::installTerminationHandlers(program);
    program.start();
    const int rc = QApplication::exec();
    platform.destroyWindows();
    return rc;
}
