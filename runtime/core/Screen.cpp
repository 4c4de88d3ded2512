#include "runtime/core/Screen.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/core/Program.h"

namespace kestu {

Element::Element(Screen& screen, const ElementRow& table, const EmbeddedPicture* picture)
    : screen_(screen), table_(table), rect_(table.rect), picture_(picture), visible_(table.visible),
      enabled_(table.enabled) {}

// Setting a value the element already has does nothing at all: backdrop resets
// re-apply long lists of shows and hides at every pointer movement.
void Element::Show() {
    if (visible_) return;
    visible_ = true;
    screen_.changed(*this);
}

void Element::Hide() {
    if (!visible_) return;
    visible_ = false;
    screen_.changed(*this);
}

void Element::Enable() { enabled_ = true; }
void Element::Disable() { enabled_ = false; }

void Control::Show() {
    if (visible_) return;
    visible_ = true;
    if (screen_.host()) screen_.host()->controlChanged(*this);
}

void Control::Hide() {
    if (!visible_) return;
    visible_ = false;
    if (screen_.host()) screen_.host()->controlChanged(*this);
}

Screen::Screen(Program& program, const ScreenTable& table)
    : program_(program), table_(table), width_(table.clientWidth), height_(table.clientHeight) {
    elements_.reserve(table.elements.size());
    for (const auto& e : table.elements) {
        const EmbeddedPicture* picture = program.picture(e.picture);
        // A missing picture would leave an element that takes the pointer but is never seen.
        if (!picture)
            throw std::logic_error(std::string(table.cls) + "." + e.name + ": picture \"" + e.picture +
                                   "\" is not embedded in the program");
        elements_.push_back(std::make_unique<Element>(*this, e, picture));
        Element& added = *elements_.back();
        if (e.alClient) added.rect_ = Rect{0, 0, width_, height_};
        // A window that cannot grow never shows what lies past its client area.
        if (table.kind != WindowKind::Ordinary) {
            const Rect& r = added.rect_;
            const Rect seen = r.intersected(Rect{0, 0, width_, height_})
                                  .intersected(Rect{r.x, r.y, picture->width, picture->height});
            added.picture_.limitTo(seen.x - r.x, seen.y - r.y, seen.w, seen.h);
        }
    }
    for (const auto& c : table.controls) controls_.push_back(std::make_unique<Control>(*this, c));
}

Screen::~Screen() {
    if (host_) host_->screenGone();
}

Element& Screen::element(std::string_view name) {
    for (auto& e : elements_)
        if (e->name() == name) return *e;
    throw std::logic_error(std::string(table_.cls) + " has no element " + std::string(name));
}

Control& Screen::control(std::string_view name) {
    for (auto& c : controls_)
        if (c->name() == name) return *c;
    throw std::logic_error(std::string(table_.cls) + " has no control " + std::string(name));
}

void Screen::checkBindings() const {
    const auto mismatch = [this](const std::string& where, const char* event, bool bound) {
        throw std::logic_error(std::string(table_.cls) + where + ": " + event +
                               (bound ? " is bound but the table lists no such event"
                                      : " is listed in the table but no handler is bound"));
    };
    for (const auto& e : elements_) {
        const std::string where = "." + std::string(e->name());
        const bool move = e->table().events & kestu::OnMouseMove, click = e->table().events & kestu::OnClick;
        if (static_cast<bool>(e->OnMouseMove) != move) mismatch(where, "OnMouseMove", !move);
        if (static_cast<bool>(e->OnClick) != click) mismatch(where, "OnClick", !click);
    }
    if (static_cast<bool>(OnClose) != table_.onClose) mismatch("", "OnClose", !table_.onClose);
    if (static_cast<bool>(OnActivate) != table_.onActivate) mismatch("", "OnActivate", !table_.onActivate);
}

void Screen::changed(const Element& e) {
    if (!host_) return;
    host_->invalidate(e.rect());
    host_->elementShown(e, e.Visible());
    // A backdrop always fills the client area; only the others span it.
    if (!e.table().alClient) host_->extentChanged();
}

bool Screen::blocked() const { return program_.blocked(*this); }

void Screen::run(const std::function<void()>& handler) {
    if (handler) program_.dispatch(handler);
}

Element* Screen::target(int x, int y) const {
    // A visible text box takes every pointer event inside its rectangle.
    for (const auto& c : controls_)
        if (c->Visible() && c->rect().contains(x, y)) return nullptr;
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const Element& e = **it;
        if (e.Visible() && e.Enabled() && e.rect().contains(x, y)) return const_cast<Element*>(&e);
    }
    return nullptr;
}

void Screen::updateCursor(int x, int y) {
    const Element* t = target(x, y);
    const Cursor c = t ? t->cursor() : Cursor::Arrow;
    if (c == cursor_) return;
    cursor_ = c;
    if (host_) host_->cursorChanged(c);
}

// Pointer routing runs the rows of kRouting (runtime/core/Routing.h).
void Screen::route(RouteEvent event, int x, int y) {
    const RouteRow* row = findRoute(route_, event);
    if (!row) return;
    Element* had = captured_;
    if (row->actions & route::EndCapture) captured_ = nullptr;
    if (row->actions & route::Capture) captured_ = target(x, y);
    route_ = row->next;
    if (row->actions & route::TargetMove)
        if (Element* t = target(x, y)) run(t->OnMouseMove);
    if (row->actions & route::CapturedMove)
        if (captured_) run(captured_->OnMouseMove);
    // Found anew after the handler's changes.
    if ((row->actions & route::Cursor) && buttonsDown_ == 0) updateCursor(x, y);
    if ((row->actions & route::ClickInside) && had && had->rect().contains(x, y)) run(had->OnClick);
}

void Screen::pointerMove(int x, int y) {
    if (blocked()) return;
    route(RouteEvent::Move, x, y);
}

void Screen::pointerPress(Button button, int x, int y, bool secondOfDoubleClick) {
    if (blocked()) return;
    buttonsDown_ |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(button));
    if (button != Button::Left) return route(RouteEvent::OtherPress, x, y);
    route(secondOfDoubleClick ? RouteEvent::LeftPressDouble : RouteEvent::LeftPress, x, y);
}

void Screen::pointerRelease(Button button, int x, int y) {
    buttonsDown_ &= static_cast<std::uint8_t>(~(1u << static_cast<unsigned>(button)));
    route(button == Button::Left ? RouteEvent::LeftRelease : RouteEvent::OtherRelease, x, y);
}

// The buttons' releases go to the window that now has the pointer.
void Screen::cancelCapture() {
    route(RouteEvent::Cancel, 0, 0);
    buttonsDown_ = 0;
}

void Screen::resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    buffer_.clear();
    for (auto& e : elements_)
        if (e->table().alClient) e->rect_ = Rect{0, 0, width, height};
    if (host_) host_->invalidate(Rect{0, 0, width, height});
}

Rect Screen::extent() const {
    int r = 0, b = 0;
    for (const auto& e : elements_)
        if (e->Visible() && !e->table().alClient) {
            r = std::max(r, e->rect().right());
            b = std::max(b, e->rect().bottom());
        }
    return Rect{0, 0, r, b};
}

namespace {

// The part of an element that its picture paints: the rectangle, cut to the natural size.
Rect paintedArea(const Element& e) {
    const Rect& r = e.rect();
    return r.intersected(Rect{r.x, r.y, e.picture().width(), e.picture().height()});
}

}  // namespace

namespace {

class BufferTarget : public DrawTarget {
public:
    BufferTarget(std::vector<std::uint32_t>& buffer, int width) : buffer_(buffer), width_(width) {}
    void face(const Rect& a) override {
        for (int y = a.y; y < a.bottom(); ++y)
            std::fill_n(buffer_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + a.x, a.w, kFaceColour);
    }
    void picture(const Element& e, const Rect& part) override {
        const auto& px = e.picture().pixels();
        const int pw = e.picture().width();
        for (int y = part.y; y < part.bottom(); ++y) {
            const auto* src = px.data() + static_cast<std::size_t>(y - e.rect().y) * pw + (part.x - e.rect().x);
            std::copy_n(src, part.w, buffer_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + part.x);
        }
    }

private:
    std::vector<std::uint32_t>& buffer_;
    int width_;
};

}  // namespace

void Screen::render(const Rect& requested) {
    const Rect area = requested.intersected(Rect{0, 0, width_, height_});
    if (area.empty()) return;
    // Made on first draw: most screens are never opened in a run.
    if (buffer_.empty()) buffer_.assign(static_cast<std::size_t>(width_) * height_, kFaceColour);
    BufferTarget target(buffer_, width_);
    draw(area, target);
}

void Screen::decodeAhead() {
    // Small pictures decode faster than a thread starts; a large one in two
    // bands of rows, one for each of the two cores a modest machine has.
    constexpr long kLarge = 256 * 1024;
    for (const auto& e : elements_) {
        const Rect seen = paintedArea(*e).intersected(Rect{0, 0, width_, height_});
        if (e->Visible() && static_cast<long>(seen.w) * seen.h >= kLarge) e->picture().decodeAhead(2);
    }
}

void Screen::releaseBuffer() { std::vector<std::uint32_t>().swap(buffer_); }

void Screen::draw(const Rect& requested, DrawTarget& target) {
    const Rect area = requested.intersected(Rect{0, 0, width_, height_});
    if (area.empty()) return;
    pixelsRepainted_ += static_cast<long>(area.w) * area.h;

    // Pictures are opaque: start from the topmost one that covers the whole area.
    std::size_t first = 0;
    bool covered = false;
    for (std::size_t i = elements_.size(); i-- > 0;) {
        const Element& e = *elements_[i];
        if (e.Visible() && paintedArea(e).covers(area) && !e.picture().pixels().empty()) {
            first = i;
            covered = true;
            break;
        }
    }
    if (!covered) target.face(area);

    for (std::size_t i = first; i < elements_.size(); ++i) {
        const Element& e = *elements_[i];
        if (!e.Visible()) continue;
        const Rect part = paintedArea(e).intersected(area);
        if (part.empty()) continue;
        if (e.picture().pixels().empty()) continue;
        target.picture(e, part);
    }
}

}  // namespace kestu
