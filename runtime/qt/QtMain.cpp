#include "runtime/qt/QtMain.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

#include "runtime/qt/QtPlatform.h"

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

int runProgram(int argc, char** argv, std::span<const EmbeddedPicture> pictures,
               std::span<const unsigned char> iconPng, CreateScreens createScreens) {
    QApplication app(argc, argv);
    const std::string title = applicationTitle(argc > 0 ? argv[0] : "");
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

    // Decoding the icon costs a tenth of the start; the first sight of the menu does not need it.
    new AfterFirstPaint(platform.window(program.mainScreen())->canvas(), [&platform, iconPng] {
        QPixmap icon;
        if (icon.loadFromData(iconPng.data(), static_cast<uint>(iconPng.size()), "PNG")) {
            QApplication::setWindowIcon(QIcon(icon));
            platform.setIcon(QIcon(icon));
        }
    });
    installTerminationHandlers(program);
    program.start();
    const int rc = QApplication::exec();
    platform.destroyWindows();
    return rc;
}

}  // namespace kestu
