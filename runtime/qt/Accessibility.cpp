#include "runtime/qt/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "runtime/core/HitTest.h"
#include "runtime/core/PictureTexts.h"
#include "runtime/qt/QtPlatform.h"

namespace kestu {

namespace {

// The part of an element its picture paints, in canvas coordinates.
QRect paintedRect(const Element& e) {
    const Rect r = e.paintedArea();
    return QRect(r.x, r.y, r.w, r.h);
}

// A learner's left click on the element, where it is the pointer target: the
// same press and release, so the routing, capture and click sound are theirs.
// Later, not inside the screen reader's call: the click may open a section,
// whose modal run would keep the call waiting.
void pressElement(Canvas* canvas, const Element& element) {
    QTimer::singleShot(0, canvas, [canvas = QPointer<Canvas>(canvas), element = &element] {
        if (!canvas || !canvas->screenAlive()) return;
        Screen& screen = canvas->screen();
        // Never into a press of the learner's own.
        if (screen.routeState() != RouteState::Idle || QGuiApplication::mouseButtons() != Qt::NoButton) return;
        if (!element->Visible()) return;
        const std::optional<Point> p = screen.pressPoint(*element);
        if (!p) return;
        screen.pointerPress(Button::Left, p->x, p->y);
        screen.pointerRelease(Button::Left, p->x, p->y);
    });
}

// One element: its rectangle, a role for its part and its texts; the text
// interface carries each block's language, as screen readers switch voices by it.
// Only an element with a click handler can be pressed: a screen reader's
// press is a click, and a click anywhere else does nothing.
class ElementAccessible : public QAccessibleInterface, public QAccessibleTextInterface,
                          public QAccessibleActionInterface {
public:
    ElementAccessible(Canvas* canvas, const Element& element) : canvas_(canvas), element_(&element) {
        for (const TextBlock& b : pictureTexts(element.picture().embedded())) {
            if (!text_.isEmpty()) text_ += QLatin1Char('\n');
            const int start = int(text_.size());
            text_ += QString::fromStdString(b.text);
            runs_.push_back({start, int(text_.size()), QString::fromStdString(b.lang)});
        }
    }

    bool isValid() const override { return canvas_ && canvas_->screenAlive(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return canvas_ ? canvas_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return canvas_ ? QAccessible::queryAccessibleInterface(canvas_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // The first block names the element (a heading, a button's label); the rest describe it.
    QString text(QAccessible::Text t) const override {
        if (runs_.empty()) return {};
        if (t == QAccessible::Name) return text_.mid(runs_.front().start, runs_.front().end - runs_.front().start);
        if (t == QAccessible::Description && runs_.size() > 1) return text_.mid(runs_[1].start);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = paintedRect(*element_).intersected(canvas_->rect());
        return QRect(canvas_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        if (isValid() && (element_->table().events & OnClick)) return QAccessible::Button;
        return runs_.empty() ? QAccessible::Graphic : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (!isValid() || !element_->Visible()) s.invisible = true;
        else if (!element_->Enabled()) s.disabled = true;
        // Focusable as the keys reach it: one of the screen's stops now (the
        // pointer reaches no hidden or disabled element, nor do the keys).
        if (isValid() && element_->Visible() && element_->Enabled()) {
            const std::vector<Element*> stops = canvas_->screen().focusStops();
            if (std::find(stops.begin(), stops.end(), element_) != stops.end()) {
                s.focusable = true;
                s.focused = canvas_->screen().focused() == element_;
            }
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && !runs_.empty()) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ActionInterface && pressable()) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Action interface: the one press.
    QStringList actionNames() const override {
        return pressable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && pressable()) pressElement(canvas_.data(), *element_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Text interface: read-only, no caret, no selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return text_.mid(start, end - start); }
    int characterCount() const override { return int(text_.size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Runs cover the whole text: the line break after a block belongs to it.
    QString attributes(int offset, int* start, int* end) const override {
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            const int next = i + 1 < runs_.size() ? runs_[i + 1].start : int(text_.size());
            if (offset >= runs_[i].start && (offset < next || i + 1 == runs_.size())) {
                *start = runs_[i].start;
                *end = next;
                return QStringLiteral("language:") + runs_[i].lang + QLatin1Char(';');
            }
        }
        *start = *end = offset;
        return {};
    }

private:
    bool pressable() const { return isValid() && (element_->table().events & OnClick); }

    struct Run {
        int start, end;
        QString lang;
    };
    QPointer<Canvas> canvas_;
    const Element* element_;  // only touched while the canvas's screen lives
    QString text_;
    std::vector<Run> runs_;
};

// The canvas: visible elements bottom to top, then its own widgets (the
// main menu's text box keeps Qt's accessibility).
class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(Canvas* canvas) : QAccessibleWidget(canvas, QAccessible::Client) {}
    Canvas* canvas() const { return static_cast<Canvas*>(widget()); }

    std::vector<const Element*> visible() const {
        std::vector<const Element*> out;
        if (!canvas()->screenAlive()) return out;
        for (const auto& e : canvas()->screen().elements())
            if (e->Visible()) out.push_back(e.get());
        return out;
    }

    // Made once per element and kept by Qt's cache, so its id stays the same
    // across shows and hides.
    QAccessibleInterface* elementInterface(const Element& e) const {
        auto it = ids_.find(&e);
        if (it == ids_.end())
            it = ids_.emplace(&e, QAccessible::registerAccessibleInterface(new ElementAccessible(canvas(), e))).first;
        return QAccessible::accessibleInterface(it->second);
    }

    int childCount() const override { return int(visible().size()) + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        const auto v = visible();
        if (index < 0) return nullptr;
        if (index < int(v.size())) return elementInterface(*v[std::size_t(index)]);
        return QAccessibleWidget::child(index - int(v.size()));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto v = visible();
        for (std::size_t i = 0; i < v.size(); ++i)
            if (auto it = ids_.find(v[i]); it != ids_.end() && QAccessible::accessibleInterface(it->second) == child)
                return int(i);
        const int w = QAccessibleWidget::indexOfChild(child);
        return w < 0 ? -1 : int(v.size()) + w;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (QAccessibleInterface* w = QAccessibleWidget::childAt(x, y)) return w;
        if (!canvas()->screenAlive()) return nullptr;
        const QPoint p = canvas()->mapFromGlobal(QPoint(x, y));
        const Element* e = hitTest(canvas()->screen(), p.x(), p.y(), HitPurpose::Reader);
        return e ? elementInterface(*e) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return canvas()->window()->windowTitle();
        return QAccessibleWidget::text(t);
    }

private:
    mutable std::map<const Element*, QAccessible::Id> ids_;
};

QAccessibleInterface* canvasFactory(const QString&, QObject* object) {
    if (auto* canvas = dynamic_cast<Canvas*>(object)) return new CanvasAccessible(canvas);
    // A screen's window is a frame to screen readers, not an anonymous pane.
    if (auto* window = dynamic_cast<ScreenWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(canvasFactory);
        return true;
    }();
    (void)installed;
}

void announceElement(Canvas& canvas, const Element& element, bool visible) {
    if (!QAccessible::isActive()) return;
    auto* parent = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(&canvas));
    if (!parent) return;
    QAccessibleInterface* iface = parent->elementInterface(element);
    // A new child, then its showing state; the reverse when it goes.
    const QAccessible::Event order[2] = {visible ? QAccessible::ObjectCreated : QAccessible::ObjectHide,
                                         visible ? QAccessible::ObjectShow : QAccessible::ObjectDestroyed};
    for (QAccessible::Event type : order) {
        QAccessibleEvent event(iface, type);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace kestu

namespace kestu {

void announceFocus(Canvas& canvas, const Element& element) {
    if (!QAccessible::isActive()) return;
    auto* parent = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(&canvas));
    if (!parent) return;
    QAccessibleEvent event(parent->elementInterface(element), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

}  // namespace kestu
