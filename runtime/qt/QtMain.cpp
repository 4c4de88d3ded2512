#include "runtime/qt/QtMain.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/qt/DisplayCheck.h"
#include "runtime/qt/QtPlatform.h"
#include "runtime/qt/SessionBus.h"
#include "runtime/sound/MediaPlayer.h"

namespace kestu {

namespace {

// Runs a step once the widget has first been painted.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> step) : QObject(widget), step_(std::move(step)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::move(step_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> step_;
};

}  // namespace

// Before main, among the program's own initialisers (in no fixed order with
// the others): a signal in the first moments of the start ends the program as
// cleanly as a later one. Before the loader has run them, while it still maps
// the libraries, a signal takes its default action.
[[gnu::constructor]] void catchSignalsFirst() { catchTerminationSignals(); }

void installTerminationHandlers(Program& program) {
    onTerminationSignal(qApp, [&program] { program.Close(program.mainScreen()); });
}

int runProgram(int argc, char** argv, std::span<const EmbeddedPicture> pictures,
               std::span<const unsigned char> iconPng, CreateScreens createScreens,
               std::function<void(Program&)> onMenuShown) {
    // First of all: connecting to the display and loading the toolkit take a while.
    catchTerminationSignals();
    // Asked while the toolkit starts; Qt's screen-reader bridge connects to it
    // when the main screen is first shown.
    SessionBusGuard bus;
    const std::string title = applicationTitle(argc > 0 ? argv[0] : "");
    DisplayCheck display(title);
    // Pixels reach an X server through the connection rather than a shared
    // memory segment: a segment is made anew for every window, and faulting
    // it in on both sides costs more than the copy it saves on windows that
    // are painted whole once and then only in small parts.
    const bool ownShmChoice = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (ownShmChoice) qputenv("QT_XCB_NO_MITSHM", "1");
    bus.beforeApplication();
    QApplication app(argc, argv);
    if (ownShmChoice) qunsetenv("QT_XCB_NO_MITSHM");
    display.connected();

    QApplication::setApplicationName(QString::fromStdString(title));
    QApplication::setQuitOnLastWindowClosed(false);

    QtPlatform platform;
    Program program(platform, title, pictures);
    try {
        createScreens(program);
    } catch (const std::logic_error& e) {
        // Screens that disagree with their tables: a build fault, stop before showing anything.
        std::fprintf(stderr, "%s: %s\n", title.c_str(), e.what());
        platform.destroyWindows();
        return 1;
    }

    // Installed first, so that it runs after the step below has readied the sound.
    if (onMenuShown)
        new AfterFirstPaint(platform.window(program.mainScreen())->canvas(),
                            [&program, step = std::move(onMenuShown)] { step(program); });
    // Decoding the icon costs a tenth of the start; the first sight of the menu does not need it.
    new AfterFirstPaint(platform.window(program.mainScreen())->canvas(), [&platform, iconPng] {
        // The sound system starts beside the learner's first look at the menu,
        // so that the first click finds it ready.
        platform.soundSystem().prepare();
        QPixmap icon;
        if (icon.loadFromData(iconPng.data(), static_cast<uint>(iconPng.size()), "PNG")) {
            QApplication::setWindowIcon(QIcon(icon));
            platform.setIcon(QIcon(icon));
        }
    });
    installTerminationHandlers(program);
    // A healthy bus has long answered by now; one that has not is left out
    // of this run rather than keep the menu from the learner.
    bus.beforeFirstWindow();
    program.start();
    const int rc = QApplication::exec();
    platform.destroyWindows();
    return rc;
}

}  // namespace kestu
