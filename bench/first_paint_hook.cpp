// Preloaded into a program (LD_PRELOAD): ends it as soon as its first window
// has been painted and the window system has received the pixels. Nothing
// else of the program changes, so it starts exactly as a learner starts it.
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

namespace {

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            done_ = true;
            // After the paint has been flushed; the sync waits for the display server to take it.
            QTimer::singleShot(0, [] {
                QGuiApplication::sync();
                _exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

void install() { QCoreApplication::instance()->installEventFilter(new FirstPaint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
