// The window-system layer on Qt 6 Widgets.
#pragma once

#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <span>

#include "runtime/core/Keys.h"
#include "runtime/core/Program.h"
#include "runtime/qt/Termination.h"

class QAbstractNativeEventFilter;
class QEventLoop;
class QPainter;
class QPlainTextEdit;
class QScrollArea;

namespace kestu {

class ScreenWindow;
class QtPlatform;

// The platform a screen's window belongs to, if it is Qt's.
QtPlatform* platformOf(const Screen& screen);

// Paints a screen by its drawing rule and feeds it the pointer.
class Canvas : public QWidget, public ScreenHost {
public:
    Canvas(Screen& screen, QWidget* parent);
    ~Canvas() override;
    bool screenAlive() const { return screenAlive_; }
    Screen& screen() const { return screen_; }
    QPlainTextEdit* memo() const { return memo_; }
    // An ordinary window refits its scrolled canvas when the visible elements change.
    void fitWith(ScreenWindow* window) { fitter_ = window; }

    void invalidate(const Rect& area) override;
    void controlChanged(Control& control) override;
    void cursorChanged(Cursor cursor) override;
    void extentChanged() override;
    void elementShown(const Element& element, bool visible) override;
    void screenGone() override { screenAlive_ = false; }

    // The element a copy at the point takes (the screen's own hit test).
    const Element* textElementAt(int x, int y) const;
    // Puts the element's texts on the clipboard.
    void copyTexts(const Element& element);
    // The focus ring's rectangle while the learner uses keys; empty otherwise.
    QRect focusRing() const;
    void ringMoved(const std::optional<Rect>& before, const std::optional<Rect>& after) override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    // Tab and Shift+Tab move the screen's focus, not Qt's.
    bool event(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    // The text box's Tab, Shift+Tab and Escape belong to the screen's focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A hidden window's 2x pictures go: a backdrop alone is tens of megabytes.
    void hideEvent(QHideEvent*) override { dense_.clear(); }

private:
    void makeMemo(const Control& control);
    // The screen's key function; the window only repaints the ring and follows the focus.
    void pressKey(Key key);
    // Qt's focus follows the screen's: into the text box and out of it.
    void followFocus();
    // The learner's own pointer moved: the ring goes.
    void hideRing();
    const Element* announced_ = nullptr;  // the stop a screen reader last heard of
    void prefault(QPainter& painter);
    const uchar* prefaulted_ = nullptr;  // the backing store last made resident
    const QImage& denseImage(const Element& element);
    std::map<const Element*, QImage> dense_;  // 2x pictures, decoded when first shown on a dense screen
    Screen& screen_;
    QPlainTextEdit* memo_ = nullptr;
    ScreenWindow* fitter_ = nullptr;
    bool fitPending_ = false;
    bool screenAlive_ = true;
    bool paintFailed_ = false;  // reported; quiet until a paint succeeds again
};

// The largest canvas a screen's window gets: the largest screen of the
// machine or the backdrop's natural size, whichever is larger.
QSize canvasBound(const Screen& screen);

// One top-level window per screen, of the screen's kind.
class ScreenWindow : public QWidget {
public:
    ScreenWindow(Screen& screen);
    Screen& screen() const { return screen_; }
    Canvas* canvas() const { return canvas_; }
    // The client area as the learner sees it, text box included, drawn as
    // the window draws itself, at its pixel density.
    QImage grabClient();
    void setClientSize(int width, int height);
    void fitCanvas();
    // Puts the window at its table position, or, where that would reach past
    // the available area of its screen, at the nearest position inside it; a
    // window larger than that area gets scroll bars instead of its full size.
    void place();
    // Gives back the window system's window and its pixel buffer while hidden;
    // the next show makes them anew.
    void releaseWhileHidden();

protected:
    void closeEvent(QCloseEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void moveEvent(QMoveEvent*) override;

private:
    QRect availableArea() const;
    void placeWithin(const QRect& area, const QMargins& frame);
    QtPlatform* platform() const { return platformOf(screen_); }
    void checkFrame();
    // A fixed-size window that does not fit: its canvas in a scroll area.
    void scrollFixedCanvas();

    Screen& screen_;
    Canvas* canvas_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    bool fixedScroll_ = false;  // scroll_ belongs to a fixed-size window
    QMargins placedFrame_;      // the frame the last placement counted on
    bool framed_ = false;  // the window manager has framed it since it was shown
};

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    void attach(Screen& screen) override;
    void showScreen(Screen& screen) override;
    void hideScreen(Screen& screen) override;
    void activateScreen(Screen& screen) override;
    Screen* activeScreen() override;
    void runModalLoop(Screen& screen) override;
    void exitModalLoop() override;
    void quit() override;
    void errorBox(const std::string& title, const std::string& text) override;
    SoundSystem& soundSystem() override;

    ScreenWindow* window(const Screen& screen) const;
    // The window system's close command for a screen's window, as the program
    // gets it: a close of the main screen while a modal window blocks it,
    // which Qt would drop, still ends the program.
    void closeRequest(Screen& screen);
    Screen* screenOfWindow(WId id) const;
    // Qt holds back every input of a window that a modal window blocks.
    bool blockedByModal(const Screen& screen) const;
    bool modalLoopExiting() const { return loop_ != nullptr && loopExiting_; }
    void setIcon(const QIcon& icon);
    // Windows go before their screens at the end of the program.
    void destroyWindows();
    // Called when a modal loop starts waiting for input (the probe answers then).
    std::function<void(Screen&)> onModalLoop;
    // Replaces the message box (the probe answers it at once).
    std::function<void(const std::string&, const std::string&)> onErrorBox;
    // The frame the window manager gave each kind of window, once seen: a
    // window is placed before it is mapped, when its own frame is not known
    // yet. None before the first.
    QMargins knownFrame(WindowKind kind) const;
    void noteFrame(WindowKind kind, const QMargins& frame) { frames_[kind] = frame; }

private:
    std::map<const Screen*, ScreenWindow*> windows_;
    std::map<WindowKind, QMargins> frames_;
    std::unique_ptr<QAbstractNativeEventFilter> closes_;
    QEventLoop* loop_ = nullptr;
    bool loopExiting_ = false;
    std::unique_ptr<SoundSystem> sound_;
};

// The screen's free area (without panels) that holds the point, else the primary screen's.
QRect freeAreaAt(const QPoint& global);
// The frame round a shown window, none before the window manager has framed it.
QMargins frameOf(const QWidget& window);

// SIGINT, SIGTERM and SIGHUP are caught from the first moment of the program
// on (catchTerminationSignals); they wait until installTerminationHandlers can
// act on them, and end the program with status 0 within half a second
// whatever the main thread does.
// Makes SIGINT, SIGTERM and SIGHUP close the main screen, which ends the program.
void installTerminationHandlers(Program& program);

}  // namespace kestu
