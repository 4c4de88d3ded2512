// A real window with the pointer-case screen; prints each handler that runs,
// one name a line, and ends on SIGTERM.
#include <QApplication>
#include <cstdio>

#include "runtime/qt/QtPlatform.h"
#include "tests/support/PointerScreen.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kestu::testing::PictureSet pics;
    kestu::testing::addPointerPictures(pics);
    const auto sorted = pics.sorted();
    kestu::QtPlatform platform;
    kestu::Program program(platform, "pointer-target", sorted);
    program.add<kestu::testing::PointerScreen>([](const std::string& h) {
        std::printf("%s\n", h.c_str());
        std::fflush(stdout);
    });
    kestu::installTerminationHandlers(program);
    program.start();
    const int rc = QApplication::exec();
    platform.destroyWindows();
    return rc;
}
