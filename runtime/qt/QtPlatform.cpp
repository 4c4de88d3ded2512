#include "runtime/qt/QtPlatform.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QShortcut>
#include <QEventLoop>
#include <QKeyEvent>
#include <QRegion>
#include <QFont>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "runtime/core/FocusRing.h"
#include "runtime/core/Keys.h"
#include "runtime/core/Placement.h"
#include "runtime/core/PictureTexts.h"
#include "runtime/qt/Accessibility.h"
#include "runtime/qt/PhraseUi.h"
#include "runtime/sound/SdlSoundSystem.h"

namespace kestu {

Canvas::Canvas(Screen& screen, QWidget* parent) : QWidget(parent), screen_(screen) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(screen.clientWidth(), screen.clientHeight());
    screen.setHost(this);
    for (const auto& c : screen.controls())
        if (c->kind() == ControlKind::TextBox && c->Visible()) makeMemo(*c);
    installAccessibility();
    installPhraseKeys(*this);
    // Ctrl+C copies the texts under the pointer; a focused text box copies its own selection first.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    copy->setContext(Qt::WindowShortcut);
    QObject::connect(copy, &QShortcut::activated, this, [this] {
        const QPoint p = mapFromGlobal(QCursor::pos());
        if (const Element* e = textElementAt(p.x(), p.y())) copyTexts(*e);
    });
}

// Whichever goes first, the window or the screen, the other forgets it.
Canvas::~Canvas() {
    if (screenAlive_ && screen_.host() == this) screen_.setHost(nullptr);
}

// The text box is made when first shown: it is the costliest part of the
// main menu and the start page does not show it.
void Canvas::makeMemo(const Control& c) {
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName("Memo1");
    memo_->setReadOnly(true);
    memo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    memo_->setFont(font);
    memo_->setPlainText(QString::fromStdString(c.Text()));
    memo_->setGeometry(c.rect().x, c.rect().y, c.rect().w, c.rect().h);
    memo_->installEventFilter(this);
}

void Canvas::invalidate(const Rect& area) { update(area.x, area.y, area.w, area.h); }

void Canvas::controlChanged(Control& control) {
    if (control.kind() != ControlKind::TextBox) return;
    if (!memo_ && control.Visible()) makeMemo(control);
    if (memo_) {
        // Hidden with the focus in it: the keys come back to the screen.
        const bool hadFocus = memo_->hasFocus();
        memo_->setVisible(control.Visible());
        memo_->raise();
        if (hadFocus && !control.Visible()) setFocus(Qt::OtherFocusReason);
    }
}

void Canvas::cursorChanged(Cursor cursor) {
    setCursor(cursor == Cursor::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Once per burst of changes: a backdrop reset shows and hides dozens of elements.
void Canvas::extentChanged() {
    if (!fitter_ || fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        fitter_->fitCanvas();
    });
}

void Canvas::elementShown(const Element& element, bool visible) { announceElement(*this, element, visible); }

const Element* Canvas::textElementAt(int x, int y) const {
    return screenAlive_ ? screen_.textElementAt(x, y) : nullptr;
}

void Canvas::copyTexts(const Element& element) {
    QApplication::clipboard()->setText(QString::fromStdString(plainText(pictureTexts(element.picture().embedded()))));
}

// The right button's press and release still reach the screen, which gives
// them no click; the menu only reads.
void Canvas::contextMenuEvent(QContextMenuEvent* event) {
    if (!screenAlive_ || event->reason() != QContextMenuEvent::Mouse) return;
    // A held left button keeps its capture: no popup may swallow its release.
    if (screen_.routeState() != RouteState::Idle || (QGuiApplication::mouseButtons() & ~Qt::RightButton)) return;
    const Element* element = textElementAt(event->pos().x(), event->pos().y());
    if (!element) return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("TextMenu"));
    // In the screen's language, as the entries after it.
    QAction* copy = menu.addAction(phraseWords(screen_.language()).copyText);
    addPhraseActions(menu, *this, *element);
    QPointer<Canvas> self(this);
    const QAction* chosen = menu.exec(event->globalPos());
    if (!self || !screenAlive_) return;
    if (chosen == copy) copyTexts(*element);
    // The popup took the right button's release; the screen still waits for it.
    if (!(QGuiApplication::mouseButtons() & Qt::RightButton)) {
        const QPoint p = mapFromGlobal(QCursor::pos());
        screen_.pointerRelease(Button::Right, p.x(), p.y());
    }
}

const QImage& Canvas::denseImage(const Element& element) {
    auto it = dense_.find(&element);
    if (it != dense_.end()) return it->second;
    QImage image;
    const EmbeddedPicture* p = element.picture().embedded();
    // Decoded straight into the image the painter draws from.
    const auto into = [&](int w, int h, std::size_t& stride) -> std::uint32_t* {
        if (w != 2 * p->width || h != 2 * p->height) return nullptr;
        image = QImage(w, h, QImage::Format_RGB32);
        if (image.isNull()) return nullptr;
        stride = static_cast<std::size_t>(image.bytesPerLine()) / 4;
        return reinterpret_cast<std::uint32_t*>(image.bits());
    };
    if (p && p->data2x && decodeJpeg(p->data2x, p->size2x, into)) {
        image.setDevicePixelRatio(2);
    } else if (!element.picture().pixels().empty()) {
        // No 2x drawing: the 1x picture, scaled up as before.
        const auto& px = element.picture().pixels();
        image = QImage(reinterpret_cast<const uchar*>(px.data()), element.picture().width(), element.picture().height(),
                       element.picture().width() * 4, QImage::Format_RGB32)
                    .copy();
    } else {
        image = QImage();
    }
    return dense_.emplace(&element, std::move(image)).first->second;
}

namespace {

// The drawing rule's steps straight into the window's backing store: the
// decoded pictures are the only other copy of the pixels.
class PainterTarget : public DrawTarget {
public:
    explicit PainterTarget(QPainter& painter) : painter_(painter) {}
    void face(const Rect& a) override { painter_.fillRect(QRect(a.x, a.y, a.w, a.h), QColor::fromRgb(kFaceColour)); }
    void picture(const Element& e, const Rect& part) override {
        const Picture& p = e.picture();
        const QImage image(reinterpret_cast<const uchar*>(p.pixels().data()), p.width(), p.height(), p.width() * 4,
                           QImage::Format_RGB32);
        painter_.drawImage(QPoint(part.x, part.y), image,
                           QRect(part.x - e.rect().x, part.y - e.rect().y, part.w, part.h));
    }

private:
    QPainter& painter_;
};

// The same rule on a screen of device pixel ratio 1.5 or more, from the 2x
// pictures (the 1x one scaled up where a picture has none).
class DenseTarget : public DrawTarget {
public:
    DenseTarget(QPainter& painter, qreal ratio, std::function<const QImage&(const Element&)> image)
        : painter_(painter), ratio_(ratio), image_(std::move(image)) {
        if (ratio != 2.0) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    void face(const Rect& a) override { painter_.fillRect(QRect(a.x, a.y, a.w, a.h), QColor::fromRgb(kFaceColour)); }
    bool drawable(const Element& e) override { return !image_(e).isNull(); }
    void picture(const Element& e, const Rect& part) override {
        const QImage& image = image_(e);
        const qreal scale = image.devicePixelRatio();
        if (scale == ratio_) {
            // One image pixel to one device pixel: a plain copy of the part.
            painter_.drawImage(QPointF(part.x, part.y), image,
                               QRectF((part.x - e.rect().x) * scale, (part.y - e.rect().y) * scale, part.w * scale,
                                      part.h * scale));
            return;
        }
        // Scaled: the whole picture under a clip, so parts drawn apart meet without a seam.
        painter_.save();
        painter_.setClipRect(QRect(part.x, part.y, part.w, part.h));
        painter_.drawImage(QRectF(e.rect().x, e.rect().y, e.picture().width(), e.picture().height()), image);
        painter_.restore();
    }

private:
    QPainter& painter_;
    qreal ratio_;
    std::function<const QImage&(const Element&)> image_;
};

}  // namespace

// A window's new backing store is written whole by its first paint: its pages
// are made resident in one call first, which costs half of faulting them in
// one by one as the drawing reaches them.
void Canvas::prefault(QPainter& painter) {
#ifdef MADV_POPULATE_WRITE
    const auto* image = painter.paintEngine() ? dynamic_cast<QImage*>(painter.paintEngine()->paintDevice()) : nullptr;
    if (!image || image->constBits() == prefaulted_) return;
    prefaulted_ = image->constBits();
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(prefaulted_);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + static_cast<std::uintptr_t>(image->sizeInBytes())) & ~(page - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);  // a hint only
#else
    (void)painter;
#endif
}

namespace {

// Two bands inside the rectangle, black or white each, chosen side by side
// against the pixels next to them (FocusRing.h): whatever the picture, the
// ring stands out from what lies outside it and from the picture within.
void paintRing(QPainter& painter, const QRect& r, const RingLook& look) {
    const int b = kRingBand;
    const auto colour = [](std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u)); };
    // Sides first, then top and bottom across the corners.
    painter.fillRect(QRect(r.left(), r.top(), b, r.height()), colour(look[2].outer));
    painter.fillRect(QRect(r.left() + b, r.top(), b, r.height()), colour(look[2].inner));
    painter.fillRect(QRect(r.right() - b + 1, r.top(), b, r.height()), colour(look[3].outer));
    painter.fillRect(QRect(r.right() - 2 * b + 1, r.top(), b, r.height()), colour(look[3].inner));
    painter.fillRect(QRect(r.left(), r.top(), r.width(), b), colour(look[0].outer));
    painter.fillRect(QRect(r.left() + b, r.top() + b, r.width() - 2 * b, b), colour(look[0].inner));
    painter.fillRect(QRect(r.left(), r.bottom() - b + 1, r.width(), b), colour(look[1].outer));
    painter.fillRect(QRect(r.left() + b, r.bottom() - 2 * b + 1, r.width() - 2 * b, b), colour(look[1].inner));
}

// Only the ring's strips, never the element inside it.
QRegion ringRegion(const QRect& ring) {
    if (ring.isEmpty()) return {};
    return QRegion(ring).subtracted(QRegion(ring.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth)));
}

}  // namespace

QRect Canvas::focusRing() const {
    if (!screenAlive_) return {};
    const std::optional<Rect> r = ringRect(screen_);
    return r ? QRect(r->x, r->y, r->w, r->h) : QRect();
}

void Canvas::hideRing() {
    if (!screen_.ringShown()) return;
    update(ringRegion(focusRing()));
    screen_.showRing(false);
}

void Canvas::followFocus() {
    if (!memo_) return;
    if (screen_.focusedControl() && memo_->isVisible()) {
        if (!memo_->hasFocus()) memo_->setFocus(Qt::TabFocusReason);
    } else if (memo_->hasFocus()) {
        setFocus(Qt::TabFocusReason);
    }
}

void Canvas::ringMoved(const std::optional<Rect>& before, const std::optional<Rect>& after) {
    if (before) update(ringRegion(QRect(before->x, before->y, before->w, before->h)));
    if (after) {
        const QRect ring(after->x, after->y, after->w, after->h);
        update(ringRegion(ring));
        // A stop scrolled out of view on a small screen comes into it.
        // Once the canvas has been fitted to what the key showed.
        if (auto* area = parentWidget() ? qobject_cast<QScrollArea*>(parentWidget()->parentWidget()) : nullptr)
            QTimer::singleShot(0, area, [area, ring] {
                QScrollBar* h = area->horizontalScrollBar();
                QScrollBar* v = area->verticalScrollBar();
                h->setValue(scrolledToShow(ring.x(), ring.width(), h->value(), area->viewport()->width()));
                v->setValue(scrolledToShow(ring.y(), ring.height(), v->value(), area->viewport()->height()));
            });
    }
    followFocus();
    const Element* e = screen_.reading() ? screen_.reading() : screen_.focused();
    if (e && e != announced_) announceFocus(*this, *e);
    announced_ = e;
}

void Canvas::pressKey(Key key) {
    // A Tab speaks its stop even when it comes round to the same one.
    announced_ = stepOf(key) == KeyStep::Move || stepOf(key) == KeyStep::Read ? nullptr : screen_.focused();
    kestu::pressKey(screen_, key);  // may run a section until it closes, or end the program
}

bool Canvas::eventFilter(QObject* watched, QEvent* e) {
    if (watched == memo_ && screenAlive_) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
                    pressKey(k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier) ? Key::ShiftTab
                                                                                                  : Key::Tab);
                    return true;
                }
                if (k->key() == Qt::Key_Escape) {
                    pressKey(Key::Escape);
                    return true;
                }
            }
        } else if (e->type() == QEvent::FocusIn &&
                   static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason) {
            // Clicked into: the next Tab goes on from the text box.
            for (const auto& c : screen_.controls())
                if (c->kind() == ControlKind::TextBox) screen_.focusControl(*c);
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool Canvas::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);
            return true;
        }
    }
    return QWidget::event(e);
}

namespace {

// The window system's keys as the screen's; none for a key the screen leaves alone.
std::optional<Key> keyOf(const QKeyEvent& k) {
    switch (k.key()) {
    case Qt::Key_Tab: return k.modifiers() & Qt::ShiftModifier ? Key::ShiftTab : Key::Tab;
    case Qt::Key_Backtab: return Key::ShiftTab;
    // A list's own keys: the next line down, the one above.
    case Qt::Key_Down: return Key::Tab;
    case Qt::Key_Up: return Key::ShiftTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Return;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Left:
    case Qt::Key_PageUp: return Key::PageBack;
    case Qt::Key_Right:
    case Qt::Key_PageDown: return Key::PageForward;
    case Qt::Key_F6: return k.modifiers() & Qt::ShiftModifier ? Key::PreviousText : Key::NextText;
    default: return std::nullopt;
    }
}

}  // namespace

void Canvas::keyPressEvent(QKeyEvent* k) {
    if (!screenAlive_) return QWidget::keyPressEvent(k);
    const std::optional<Key> key = keyOf(*k);
    if (!key) return QWidget::keyPressEvent(k);
    k->accept();
    // One click per press, as a held button gives one.
    if (stepOf(*key) == KeyStep::Click && k->isAutoRepeat()) return;
    pressKey(*key);
}

void Canvas::paintEvent(QPaintEvent* event) {
    if (!screenAlive_) return;
    // Nothing may leave a paint: Qt would carry it out of the event loop.
    try {
        // A client area no window can have is the screen's fault, not something to draw.
        if (screen_.clientWidth() > QWIDGETSIZE_MAX || screen_.clientHeight() > QWIDGETSIZE_MAX)
            throw std::length_error("the client area is larger than any window");
        QPainter painter(this);
        prefault(painter);
        PainterTarget plain(painter);
        DenseTarget dense(painter, devicePixelRatioF(), [this](const Element& e) -> const QImage& { return denseImage(e); });
        DrawTarget& target = devicePixelRatioF() >= 1.5 ? static_cast<DrawTarget&>(dense) : plain;
        for (const QRect& r : event->region()) screen_.draw(Rect{r.x(), r.y(), r.width(), r.height()}, target);
        // Over the pictures, which it never changes.
        if (const QRect ring = focusRing(); !ring.isEmpty()) {
            const Rect r{ring.x(), ring.y(), ring.width(), ring.height()};
            std::uint32_t base = 0;
            if (screen_.focusedControl() && memo_) base = memo_->palette().color(QPalette::Base).rgb() & 0xFFFFFFu;
            paintRing(painter, ring, ringLook(screen_, r, screen_.focusedControl() && memo_ ? &base : nullptr));
        }
        paintFailed_ = false;
    } catch (const std::exception& e) {
        QPainter(this).fillRect(event->rect(), QColor::fromRgb(kFaceColour));
        if (!paintFailed_) {
            paintFailed_ = true;
            std::string what = dynamic_cast<const std::bad_alloc*>(&e)
                                   ? std::string("Not enough memory to draw the window")
                                   : std::string("The window cannot be drawn: ") + e.what();
            // Reported once, after the paint, through the program's error box.
            QTimer::singleShot(0, this, [this, what = std::move(what)] {
                if (screenAlive_) screen_.program().dispatch([&] { throw std::runtime_error(what); });
            });
        }
        return;
    }
}

void Canvas::resizeEvent(QResizeEvent*) {
    if (screenAlive_) screen_.resize(width(), height());
}

namespace {

Button buttonOf(const QMouseEvent* e) {
    switch (e->button()) {
    case Qt::RightButton: return Button::Right;
    case Qt::MiddleButton: return Button::Middle;
    case Qt::LeftButton: return Button::Left;
    default: return Button::Side;
    }
}

}  // namespace

void Canvas::mouseMoveEvent(QMouseEvent* e) {
    if (!screenAlive_) return;
    hideRing();
    const QPoint p = e->position().toPoint();
    screen_.pointerMove(p.x(), p.y());
}

void Canvas::mousePressEvent(QMouseEvent* e) {
    if (!screenAlive_) return;
    const QPoint p = e->position().toPoint();
    screen_.pointerPress(buttonOf(e), p.x(), p.y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
    if (!screenAlive_) return;
    const QPoint p = e->position().toPoint();
    screen_.pointerRelease(buttonOf(e), p.x(), p.y());
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!screenAlive_) return;
    const QPoint p = e->position().toPoint();
    // Only the left button's second press belongs to a double click that must not click again.
    const Button b = buttonOf(e);
    screen_.pointerPress(b, p.x(), p.y(), b == Button::Left);
}

namespace {

// A scroll area for a screen's canvas: no frame of its own, the canvas at its
// own size, and the face colour beyond it, as far as the window may stretch.
QScrollArea* canvasScrollArea(QWidget* window) {
    auto* scroll = new QScrollArea(window);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(false);
    QPalette face = scroll->palette();
    face.setColor(QPalette::Window, QColor::fromRgb(kFaceColour));
    scroll->setPalette(face);
    scroll->viewport()->setAutoFillBackground(true);
    return scroll;
}

}  // namespace

ScreenWindow::ScreenWindow(Screen& screen) : QWidget(nullptr), screen_(screen) {
    const ScreenTable& table = screen.table();
    setWindowTitle(QString::fromUtf8(table.caption));
    setObjectName(QString::fromUtf8(table.instance));
    switch (table.kind) {
    case WindowKind::Borderless:
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        canvas_ = new Canvas(screen, this);
        setFixedSize(table.clientWidth, table.clientHeight);
        break;
    case WindowKind::Tool:
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        canvas_ = new Canvas(screen, this);
        setFixedSize(table.clientWidth, table.clientHeight);
        break;
    case WindowKind::Ordinary:
        setWindowFlags(Qt::Window);
        scroll_ = canvasScrollArea(this);
        canvas_ = new Canvas(screen, nullptr);
        canvas_->setMinimumSize(0, 0);
        canvas_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        scroll_->setWidget(canvas_);
        scroll_->setFocusPolicy(Qt::NoFocus);
        canvas_->fitWith(this);
        setMaximumSize(canvasBound(screen));
        resize(table.clientWidth, table.clientHeight);
        break;
    }
    // Keys reach the screen from the first moment its window is active.
    canvas_->setFocus();
    // Section screens only ever open modally; Qt needs to know before they are shown.
    if (table.kind != WindowKind::Borderless) setWindowModality(Qt::ApplicationModal);
    move(table.left, table.top);
}

void ScreenWindow::setClientSize(int width, int height) {
    if (scroll_) resize(width, height);
}

// An ordinary window's canvas fills the client area, and grows beyond it, with
// scroll bars, when the visible elements reach further.
void ScreenWindow::fitCanvas() {
    if (!scroll_) return;
    scroll_->setGeometry(0, 0, width(), height());
    if (fixedScroll_) return;  // the canvas keeps the table's client size
    const Rect extent = screen_.extent();
    const bool needH = extent.right() > width();
    const bool needV = extent.bottom() > height();
    const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int viewW = width() - (needV ? sb : 0);
    const int viewH = height() - (needH ? sb : 0);
    // The screen's client area follows the canvas: never larger than the bound,
    // beyond which the window shows its face colour.
    const QSize bound = canvasBound(screen_);
    canvas_->resize(std::min(std::max(viewW, extent.right()), bound.width()),
                    std::min(std::max(viewH, extent.bottom()), bound.height()));
}

QSize canvasBound(const Screen& screen) {
    int w = 0, h = 0;
    for (const auto& e : screen.elements())
        if (e->table().alClient) {
            w = std::max(w, e->picture().width());
            h = std::max(h, e->picture().height());
        }
    for (const QScreen* s : QGuiApplication::screens()) {
        w = std::max(w, s->geometry().width());
        h = std::max(h, s->geometry().height());
    }
    return {std::max(w, screen.table().clientWidth), std::max(h, screen.table().clientHeight)};
}

void ScreenWindow::resizeEvent(QResizeEvent*) { fitCanvas(); }

QtPlatform* platformOf(const Screen& screen) { return dynamic_cast<QtPlatform*>(&screen.program().platform()); }

QRect freeAreaAt(const QPoint& global) {
    const QScreen* s = QGuiApplication::screenAt(global);
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

QMargins frameOf(const QWidget& window) {
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QMargins QtPlatform::knownFrame(WindowKind kind) const {
    const auto it = frames_.find(kind);
    return it == frames_.end() ? QMargins() : it->second;
}

// The available area (without panels) of the screen the window opens on: the
// one holding its table position, else the primary one. The offscreen
// platform's screen is only a stand-in: there windows keep their tables' places.
QRect ScreenWindow::availableArea() const {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {};
    const ScreenTable& t = screen_.table();
    QScreen* s = QGuiApplication::screenAt(QPoint(t.left, t.top));
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void ScreenWindow::place() {
    const QRect area = availableArea();
    if (area.isEmpty()) {
        move(screen_.table().left, screen_.table().top);
        return;
    }
    placeWithin(area, platform() ? platform()->knownFrame(screen_.table().kind) : QMargins());
}

void ScreenWindow::placeWithin(const QRect& area, const QMargins& frame) {
    const ScreenTable& t = screen_.table();
    placedFrame_ = frame;
    const Margins m{frame.left(), frame.top(), frame.right(), frame.bottom()};
    // The table's position is the frame's corner.
    const QSize wanted = t.kind == WindowKind::Ordinary ? size() : QSize(t.clientWidth, t.clientHeight);
    const Rect fit = fitInside(Rect{t.left + m.left, t.top + m.top, wanted.width(), wanted.height()}, m,
                               Rect{area.x(), area.y(), area.width(), area.height()});
    // No room even for the frame: the window keeps its size.
    const bool room = area.width() > m.left + m.right && area.height() > m.top + m.bottom;
    if (t.kind == WindowKind::Ordinary) {
        // As if the learner had made it smaller: its scroll bars show the rest.
        if (room && QSize(fit.w, fit.h) != size()) resize(fit.w, fit.h);
    } else if (room && (fit.w < t.clientWidth || fit.h < t.clientHeight)) {
        scrollFixedCanvas();
        setFixedSize(fit.w, fit.h);
    } else if (fixedScroll_) {
        setFixedSize(t.clientWidth, t.clientHeight);
    }
    move(fit.x - m.left, fit.y - m.top);
}

// Shown like an ordinary window shrunk below its elements: the same pixels,
// part of them scrolled out of view.
void ScreenWindow::scrollFixedCanvas() {
    if (scroll_) return;
    scroll_ = canvasScrollArea(this);
    scroll_->setWidget(canvas_);
    fixedScroll_ = true;
    scroll_->setGeometry(0, 0, width(), height());
    scroll_->show();
}

void ScreenWindow::showEvent(QShowEvent*) {
    framed_ = false;
    QTimer::singleShot(0, this, [this] { checkFrame(); });
}

void ScreenWindow::moveEvent(QMoveEvent*) {
    if (isVisible()) checkFrame();
}

// Once the window manager has first framed the window after it is shown, a
// frame other than the one counted on places it again. Later frame changes
// (maximising and restoring) and moves of the learner's own are left alone:
// placing it again mid-restore, while it still reports its maximised size,
// would keep that size.
void ScreenWindow::checkFrame() {
    if (framed_ || !isVisible() || screen_.table().kind == WindowKind::Borderless) return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QMargins frame = frameOf(*this);
    if (frame.isNull()) return;
    framed_ = true;
    if (frame == placedFrame_) return;
    if (platform()) platform()->noteFrame(screen_.table().kind, frame);
    const QRect area = availableArea();
    if (!area.isEmpty()) placeWithin(area, frame);
}

void ScreenWindow::releaseWhileHidden() {
    if (!isHidden()) return;
    if (testAttribute(Qt::WA_WState_Created)) destroy();
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
    // The program decides what a close means: the end, or the end of a modal run.
    event->ignore();
    if (canvas_->screenAlive()) screen_.program().Close(screen_);
}

QImage ScreenWindow::grabClient() {
    QWidget* client = scroll_ ? static_cast<QWidget*>(scroll_->viewport()) : static_cast<QWidget*>(this);
    return client->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {

// A window manager's close (WM_DELETE_WINDOW) of a window that a modal
// window blocks never reaches the window: Qt drops it. For the main screen it
// is the close command for the program, so it is taken here, before Qt sees it.
class WindowSystemCloses : public QAbstractNativeEventFilter {
public:
    explicit WindowSystemCloses(QtPlatform& platform) : platform_(platform) {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection()) return;
        xcb_connection_t* c = x11->connection();
        auto atom = [c](const char* name) -> xcb_atom_t {
            const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
            const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
            return a;
        };
        protocols_ = atom("WM_PROTOCOLS");
        deleteWindow_ = atom("WM_DELETE_WINDOW");
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (protocols_ == XCB_ATOM_NONE || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (m->format != 32 || m->type != protocols_ || m->data.data32[0] != deleteWindow_) return false;
        Screen* screen = platform_.screenOfWindow(m->window);
        if (!screen || !platform_.blockedByModal(*screen)) return false;  // Qt delivers it
        if (screen == &screen->program().mainScreen()) {
            // Noticed once the event at hand has been handled, as any close.
            QTimer::singleShot(0, qApp, [&platform = platform_, screen] { platform.closeRequest(*screen); });
        }
        return true;
    }

private:
    QtPlatform& platform_;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
};

}  // namespace

QtPlatform::QtPlatform() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        closes_ = std::make_unique<WindowSystemCloses>(*this);
        qApp->installNativeEventFilter(closes_.get());
    }
}

QtPlatform::~QtPlatform() {
    if (closes_) qApp->removeNativeEventFilter(closes_.get());
    destroyWindows();
}

Screen* QtPlatform::screenOfWindow(WId id) const {
    for (const auto& [screen, window] : windows_)
        if (window->testAttribute(Qt::WA_WState_Created) && window->internalWinId() == id)
            return const_cast<Screen*>(screen);
    return nullptr;
}

bool QtPlatform::blockedByModal(const Screen& screen) const {
    QWidget* modal = QApplication::activeModalWidget();
    ScreenWindow* w = window(screen);
    return modal && w && modal != w && !w->isAncestorOf(modal);
}

void QtPlatform::closeRequest(Screen& screen) {
    ScreenWindow* w = window(screen);
    if (!w) return;
    if (blockedByModal(screen)) {
        // Only the program's own close gets past a modal window.
        if (&screen == &screen.program().mainScreen()) screen.program().Close(screen);
        return;
    }
    // As Qt hands a window system's close to a window.
    QCloseEvent close;
    if (QWindow* handle = w->windowHandle(); handle && w->testAttribute(Qt::WA_WState_Created))
        QCoreApplication::sendEvent(handle, &close);
    else
        QCoreApplication::sendEvent(w, &close);
}

void QtPlatform::destroyWindows() {
    // Touches no screen: the program may already have destroyed them.
    for (auto& [screen, window] : windows_) delete window;
    windows_.clear();
}

void QtPlatform::attach(Screen& screen) {
    auto* w = new ScreenWindow(screen);
    windows_[&screen] = w;
    // The main screen's window is made at once; the others when first shown.
    if (windows_.size() == 1) w->winId();
}

ScreenWindow* QtPlatform::window(const Screen& screen) const {
    auto it = windows_.find(&screen);
    return it == windows_.end() ? nullptr : it->second;
}

void QtPlatform::showScreen(Screen& screen) {
    ScreenWindow* w = window(screen);
    // Decoded while the window system makes and maps the window; dense screens draw their 2x pictures.
    if (w->devicePixelRatioF() < 1.5) screen.decodeAhead();
    w->place();
    screen.program().setShown(screen, true);
    w->show();
}

void QtPlatform::hideScreen(Screen& screen) {
    screen.program().setShown(screen, false);
    ScreenWindow* w = window(screen);
    w->hide();
    // Later, not inside the event that may have hidden it; the main screen's window is kept.
    if (&screen != &screen.program().mainScreen()) QTimer::singleShot(0, w, [w] { w->releaseWhileHidden(); });
}

void QtPlatform::activateScreen(Screen& screen) {
    ScreenWindow* w = window(screen);
    w->raise();
    w->activateWindow();
}

Screen* QtPlatform::activeScreen() {
    if (auto* w = dynamic_cast<ScreenWindow*>(QApplication::activeWindow())) return &w->screen();
    return nullptr;
}

void QtPlatform::runModalLoop(Screen& screen) {
    QEventLoop loop;
    // Whatever ends the run, an error thrown through the loop included, the
    // outer loop is the current one again.
    struct Restore {
        QtPlatform& platform;
        QEventLoop* outer;
        ~Restore() {
            platform.loop_ = outer;
            platform.loopExiting_ = false;
        }
    } restore{*this, loop_};
    loop_ = &loop;
    loopExiting_ = false;
    if (onModalLoop) onModalLoop(screen);
    loop.exec(QEventLoop::DialogExec);
}

void QtPlatform::exitModalLoop() {
    if (loop_) {
        loopExiting_ = true;
        loop_->exit();
    }
}

void QtPlatform::quit() {
    exitModalLoop();
    QCoreApplication::exit(0);
}

void QtPlatform::errorBox(const std::string& title, const std::string& text) {
    if (onErrorBox) return onErrorBox(title, text);
    // Centred over the window the learner was using.
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

SoundSystem& QtPlatform::soundSystem() {
    if (!sound_) sound_ = makeSdlSoundSystem();
    return *sound_;
}

void QtPlatform::setIcon(const QIcon& icon) {
    for (auto& [screen, window] : windows_) window->setWindowIcon(icon);
}

}  // namespace kestu
