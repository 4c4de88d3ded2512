// letters: the letter workshop. `--check` runs the checker on files and
// needs no display; any other start opens the workshop's window.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "letters/Args.h"
#include "letters/CheckCommand.h"
#include "letters/Driver.h"
#include "letters/Templates.h"
#include "letters/Workshop.h"
#include "runtime/qt/DisplayCheck.h"
#include "runtime/qt/SessionBus.h"
#include "runtime/qt/Termination.h"

namespace {

bool haveDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') return true;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto localeLang =
        kestu::letters::langFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    if (kestu::letters::wantsCheck(args))
        return kestu::letters::runCheck(args, std::cin, std::cout, std::cerr, localeLang);
    if (kestu::letters::wantsHelp(args)) {
        std::cout << "Usage: letters [--kind KIND] [--lang ru|uz|en] [FILE]\n"
                     "Opens the letter workshop: FILE, or a new letter of KIND ("
                  << kestu::letters::letterKindNames() << ").\n\n";
        kestu::letters::printUsage(std::cout);
        return 0;
    }
    const kestu::letters::WorkshopArgs parsed = kestu::letters::parseWorkshopArgs(args);
    if (!parsed.error.empty()) {
        std::cerr << "letters: " << parsed.error << "\nTry 'letters --help'.\n";
        return 2;
    }
    if (!haveDisplay()) {
        std::cerr << "letters: no display to open the workshop on (set DISPLAY, or use --check)\n";
        return 1;
    }
    // From here a logout's SIGTERM (or SIGHUP, SIGINT) waits for the window,
    // which writes the letter's copy and ends; the grace covers that write.
    kestu::catchTerminationSignals(std::chrono::seconds(5));
    // Asked from now on; judged before any widget can reach for the bus.
    kestu::SessionBusGuard bus;
    bus.beforeApplication();
    // A display that cannot be reached: one line and status 1, as the course programs say it.
    kestu::DisplayCheck display("letters");
    QApplication app(argc, argv);
    display.connected();
    bus.beforeFirstWindow();
    kestu::letters::Workshop window(kestu::letters::windowLang(parsed.lang, std::getenv("LC_ALL"),
                                                               std::getenv("LC_MESSAGES"), std::getenv("LANG")));
    kestu::onTerminationSignal(&window, [&window] { window.keepCopyAndQuit(); });
    if (!parsed.kind.empty()) window.newLetter(*kestu::letters::findLetterKind(parsed.kind));
    // The window first, then the letter: a large one is read and set with the
    // window already on the screen.
    window.show();
    const QString file = parsed.file.empty() ? QString() : QString::fromLocal8Bit(parsed.file.c_str());
    const bool fresh = parsed.kind.empty() && parsed.file.empty();
    QTimer::singleShot(0, &window, [&window, file, fresh] {
        // Up and painted (a second at most), before a long letter keeps the window busy.
        QElapsedTimer waited;
        waited.start();
        while ((window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        if (!file.isEmpty()) {
            // A name that is not there yet is where the new letter will be saved;
            // a file that cannot be read leaves a new letter after saying why.
            if (QFileInfo::exists(file))
                window.openFile(file);
            else
                window.setFilePath(file);
        }
        if (const char* drive = std::getenv("KESTU_LETTERS_DRIVE"); drive != nullptr && *drive != '\0')
            new kestu::letters::Driver(&window);
        // A letter a killed or crashed window left unsaved is offered once the window is up.
        if (fresh)
            window.startWithoutArguments();
        else
            window.offerRecovery(file);
    });
    return app.exec();
}
