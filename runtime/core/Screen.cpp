#include "runtime/core/Screen.h"

#include <algorithm>
#include <tuple>
#include <stdexcept>

#include "runtime/core/HitTest.h"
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
    return const_cast<Element*>(hitTest(*this, x, y, HitPurpose::Pointer));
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

void Screen::decodeAhead() {
    // Small pictures decode faster than a thread starts; a large one in two
    // bands of rows, one for each of the two cores a modest machine has.
    constexpr long kLarge = 256 * 1024;
    for (const auto& e : elements_) {
        const Rect seen = e->paintedArea().intersected(Rect{0, 0, width_, height_});
        if (e->Visible() && static_cast<long>(seen.w) * seen.h >= kLarge) e->picture().decodeAhead(2);
    }
}

namespace {

// The drawing rule's steps for one pixel: the last one drawn is what the learner sees.
class OnePixel : public DrawTarget {
public:
    void face(const Rect&) override { colour = kFaceColour; }
    void picture(const Element& e, const Rect& part) override {
        colour = e.picture().pixels()[static_cast<std::size_t>(part.y - e.rect().y) * e.picture().width() +
                                      (part.x - e.rect().x)];
    }
    std::uint32_t colour = kFaceColour;
};

}  // namespace

std::uint32_t Screen::pixelAt(int x, int y) const {
    OnePixel pixel;
    drawRule(Rect{x, y, 1, 1}, pixel);
    return pixel.colour;
}

bool DrawTarget::drawable(const Element& element) { return !element.picture().pixels().empty(); }

void Screen::draw(const Rect& requested, DrawTarget& target) {
    const Rect area = requested.intersected(Rect{0, 0, width_, height_});
    if (area.empty()) return;
    pixelsRepainted_ += static_cast<long>(area.w) * area.h;
    drawRule(area, target);
}

void Screen::drawRule(const Rect& requested, DrawTarget& target) const {
    const Rect area = requested.intersected(Rect{0, 0, width_, height_});
    if (area.empty()) return;

    // Pictures are opaque: start from the topmost one that covers the whole area.
    std::size_t first = 0;
    bool covered = false;
    for (std::size_t i = elements_.size(); i-- > 0;) {
        const Element& e = *elements_[i];
        if (e.Visible() && e.paintedArea().covers(area) && target.drawable(e)) {
            first = i;
            covered = true;
            break;
        }
    }
    if (!covered) target.face(area);

    for (std::size_t i = first; i < elements_.size(); ++i) {
        const Element& e = *elements_[i];
        if (!e.Visible()) continue;
        const Rect part = e.paintedArea().intersected(area);
        if (part.empty() || !target.drawable(e)) continue;
        target.picture(e, part);
    }
}

namespace {

// A set of pixels as disjoint rectangles in bands: each band a run of rows
// with the same open columns, bands top to bottom, columns left to right, and
// neighbouring bands with the same columns joined; so the same set always
// gives the same rectangles, in reading order.
std::vector<Rect> bandsOf(const Rect& whole, const std::vector<Rect>& taken) {
    std::vector<int> ys{whole.y, whole.bottom()};
    for (const Rect& t : taken)
        for (int y : {t.y, t.bottom()})
            if (y > whole.y && y < whole.bottom()) ys.push_back(y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<Rect> out;
    std::vector<std::pair<int, int>> previous;  // open columns of the band above
    std::size_t previousFrom = 0;               // its rectangles in out
    for (std::size_t b = 0; b + 1 < ys.size(); ++b) {
        const int top = ys[b], bottom = ys[b + 1];
        std::vector<std::pair<int, int>> cuts;
        for (const Rect& t : taken)
            if (t.y <= top && t.bottom() >= bottom && t.right() > whole.x && t.x < whole.right())
                cuts.emplace_back(std::max(t.x, whole.x), std::min(t.right(), whole.right()));
        std::sort(cuts.begin(), cuts.end());
        std::vector<std::pair<int, int>> open;
        int x = whole.x;
        for (const auto& [from, to] : cuts) {
            if (from > x) open.emplace_back(x, from);
            x = std::max(x, to);
        }
        if (x < whole.right()) open.emplace_back(x, whole.right());
        if (!open.empty() && open == previous && !out.empty() && out.back().bottom() == top) {
            for (std::size_t i = previousFrom; i < out.size(); ++i) out[i].h += bottom - top;
            continue;
        }
        previousFrom = out.size();
        for (const auto& [from, to] : open) out.push_back(Rect{from, top, to - from, bottom - top});
        previous = std::move(open);
    }
    return out;
}

}  // namespace

std::optional<Point> Screen::pressPoint(const Element& element) const {
    const Rect whole = element.rect().intersected(Rect{0, 0, width_, height_});
    if (whole.empty()) return std::nullopt;
    // What takes a press above it, by the press's own hit rule.
    const HitRule& rule = hitRule(HitPurpose::Press);
    std::vector<Rect> taken;
    bool above = false;
    for (const auto& e : elements_) {
        if (e.get() == &element) above = true;
        else if (above && canHit(*e, rule)) taken.push_back(hitArea(*e, rule));
    }
    for (const auto& c : controls_)
        if (blocksHits(*c, rule)) taken.push_back(c->rect());
    Rect best;
    for (const Rect& part : bandsOf(whole, taken))
        if (static_cast<long>(part.w) * part.h > static_cast<long>(best.w) * best.h) best = part;
    if (best.empty()) return std::nullopt;
    const Point p{best.x + (best.w - 1) / 2, best.y + (best.h - 1) / 2};
    // Checked against the hit test itself.
    if (hitTest(*this, p.x, p.y, HitPurpose::Press) != &element) return std::nullopt;
    return p;
}

namespace {

bool samePlace(const Element& a, const Element& b) {
    const auto area = [](const Rect& r) { return static_cast<long>(r.w) * r.h; };
    return 2 * area(a.rect().intersected(b.rect())) >= std::min(area(a.rect()), area(b.rect()));
}

}  // namespace

namespace {

long areaOf(const Rect& r) { return static_cast<long>(r.w) * r.h; }

// Which elements are visible, by their place in the stack.
std::vector<bool> visibility(const std::vector<std::unique_ptr<Element>>& elements) {
    std::vector<bool> out;
    out.reserve(elements.size());
    for (const auto& e : elements) out.push_back(e->Visible());
    return out;
}

// The largest picture with text that has come up since `before`, other than
// the stop itself and its twin.
const Element* broughtUp(const std::vector<std::unique_ptr<Element>>& elements, const std::vector<bool>& before,
                         const Element* stop) {
    const Element* best = nullptr;
    for (std::size_t i = 0; i < elements.size() && i < before.size(); ++i) {
        const Element& e = *elements[i];
        if (before[i] || !e.Visible() || !e.hasTexts() || &e == stop || (stop && samePlace(e, *stop))) continue;
        if (!best || areaOf(e.rect()) > areaOf(best->rect())) best = &e;
    }
    return best;
}

}  // namespace

Screen::Place Screen::placeOf(Element* element, Control* control) const {
    Place p{element, control, {}, 0};
    if (element) {
        p.rect = element->rect();
        for (std::size_t i = 0; i < elements_.size(); ++i)
            if (elements_[i].get() == element) p.stack = i;
    } else {
        p.rect = control->rect();
        for (std::size_t i = 0; i < controls_.size(); ++i)
            if (controls_[i].get() == control) p.stack = elements_.size() + i;
    }
    return p;
}

std::vector<Screen::Place> Screen::readingOrder(std::vector<Place> placed) const {
    const auto key = [](const Place& p) { return std::tuple(p.rect.y, p.rect.x, p.stack); };
    std::sort(placed.begin(), placed.end(), [&](const Place& a, const Place& b) { return key(a) < key(b); });
    // Lines: a picture whose top lies above the middle of a line's first one
    // reads as part of that line, so a button drawn a pixel higher than its
    // neighbour on the left still comes after it.
    for (std::size_t first = 0; first < placed.size();) {
        const Rect head = placed[first].rect;
        std::size_t end = first + 1;
        while (end < placed.size() && placed[end].rect.y < head.y + std::max(1, head.h / 2)) ++end;
        std::sort(placed.begin() + static_cast<std::ptrdiff_t>(first), placed.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const Place& a, const Place& b) {
                      return std::tuple(a.rect.x, a.rect.y, a.stack) < std::tuple(b.rect.x, b.rect.y, b.stack);
                  });
        first = end;
    }
    return placed;
}

bool Screen::isStop(const Element* e) const {
    return e && e->Visible() && e->Enabled() && e->cursor() == Cursor::Hand && pressPoint(*e);
}

bool Screen::closes(const Element* e) const {
    const std::vector<Element*> box = closeBox();
    return e && std::find(box.begin(), box.end(), e) != box.end();
}

std::optional<std::vector<Element*>> Screen::reachOf(const Element* e) const {
    for (auto& arrow : reaches())
        if (e && std::find(arrow.begin(), arrow.end(), e) != arrow.end()) return arrow;
    return std::nullopt;
}

namespace {

Point middle(const Rect& r) { return {r.x + (r.w - 1) / 2, r.y + (r.h - 1) / 2}; }

}  // namespace

std::vector<Screen::Place> Screen::focusPlaces() const {
    std::vector<Place> places;
    for (const auto& e : elements_)
        if (isStop(e.get())) places.push_back(placeOf(e.get(), nullptr));
    // An arrow within reach: its place, where the pointer meets no other
    // stop, stands for it until the hand brings it up.
    for (const auto& arrow : reaches()) {
        if (arrow.empty() || std::any_of(arrow.begin(), arrow.end(), [](const Element* e) { return !e; })) continue;
        if (std::any_of(arrow.begin(), arrow.end(), [this](const Element* e) { return isStop(e) || !e->Enabled(); }))
            continue;
        Place p = placeOf(arrow.front(), nullptr);
        const Point m = middle(p.rect);
        const Element* under = Rect{0, 0, width_, height_}.contains(m.x, m.y) ? target(m.x, m.y) : nullptr;
        if (!under || under->cursor() == Cursor::Hand) continue;
        p.reach = true;
        places.push_back(p);
    }
    for (const auto& c : controls_)
        if (c->kind() == ControlKind::TextBox && c->Visible()) places.push_back(placeOf(nullptr, c.get()));
    places = readingOrder(std::move(places));
    // The ways out come after the page's own stops: a return arrow beside a
    // list is no line of it, and the close box is reached last.
    const std::vector<Element*> back = const_cast<Screen*>(this)->returnArrow();
    const auto own = [&](const Place& p) {
        return !closes(p.element) && std::find(back.begin(), back.end(), p.element) == back.end();
    };
    std::stable_partition(places.begin(), places.end(), own);
    std::stable_partition(std::find_if_not(places.begin(), places.end(), own), places.end(),
                          [this](const Place& p) { return !closes(p.element); });
    return places;
}

std::vector<Element*> Screen::focusStops() const {
    std::vector<Element*> stops;
    for (const Place& p : focusPlaces())
        if (p.element && !p.reach) stops.push_back(p.element);
    return stops;
}

bool Screen::focusReady() const { return !blocked() && route_ == RouteState::Idle && buttonsDown_ == 0; }

void Screen::moveFocusTo(const Place& place) {
    reading_ = nullptr;
    broughtUp_ = nullptr;
    const std::vector<bool> before = visibility(elements_);
    moveFocus(place);
    broughtUp_ = broughtUp(elements_, before, focused_);
}

void Screen::moveFocus(const Place& place) {
    if (place.control) {
        // The hand cannot point into a text box for the screen: nothing moves.
        focused_ = nullptr;
        focusedControl_ = place.control;
        return;
    }
    // A hand going from one stop to the next leaves the first over what lies
    // beside it, whose own move handler (often a reset of the highlights) runs.
    focusVia_.reset();
    if (focused_ && entered_ && focused_ != place.element)
        if ((focusVia_ = wayOut(*focused_))) pointerMove(focusVia_->x, focusVia_->y);
    focusedControl_ = nullptr;
    Element* to = place.element;
    if (place.reach) {
        // The hand reaches for the arrow's place, and onto what appeared there.
        const Point m = middle(place.rect);
        focused_ = to;
        focusAt_ = m;
        entered_ = true;
        pointerMove(m.x, m.y);
        to = nullptr;
        if (const auto arrow = reachOf(place.element))
            for (Element* e : *arrow)
                if (isStop(e)) {
                    to = e;
                    break;
                }
        if (!to) return;
    }
    const Point p = *pressPoint(*to);
    focused_ = to;
    focusAt_ = p;
    entered_ = true;
    pointerMove(p.x, p.y);
    // The move may have shown a twin above it: that is what a click there reaches.
    if (Element* t = target(p.x, p.y); t && isStop(t)) {
        focused_ = t;
    } else if (!isStop(focused_)) {
        // Gone from under the hand, nothing to click there: the stop in its place.
        for (const auto& e : elements_)
            if (isStop(e.get()) && samePlace(*e, *focused_)) focused_ = e.get();
    }
}

// The nearest point beside the element that no stop lies under: left, right,
// above or below its middle, a few pixels out.
std::optional<Point> Screen::wayOut(const Element& from) const {
    const Rect r = from.rect();
    const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    for (int d : {2, 6, 12}) {
        const Point tries[] = {{r.x - d, cy}, {r.x + r.w - 1 + d, cy}, {cx, r.y - d}, {cx, r.y + r.h - 1 + d}};
        for (const Point& p : tries) {
            if (!Rect{0, 0, width_, height_}.contains(p.x, p.y)) continue;
            const Element* t = target(p.x, p.y);
            if (t && t->cursor() != Cursor::Hand) return p;
        }
    }
    return std::nullopt;
}

bool Screen::focusNext(bool backwards) {
    if (!focusReady()) return false;
    // The place after (before) the one given, in the stops as they are now.
    const auto after = [this, backwards](Element* fromElement, Control* fromControl) -> std::optional<Place> {
        std::vector<Place> places = focusPlaces();
        if (places.empty()) return std::nullopt;
        if (!fromElement && !fromControl) return backwards ? places.back() : places.front();
        const auto here = [&](const Place& p) {
            return fromControl ? p.control == fromControl : p.element == fromElement;
        };
        const bool stop = std::any_of(places.begin(), places.end(), here);
        // Gone since: placed among the stops, it still says where the walk goes on.
        if (!stop) {
            places.push_back(placeOf(fromElement, fromControl));
            places = readingOrder(std::move(places));
        }
        const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(places.size());
        const std::ptrdiff_t at = std::find_if(places.begin(), places.end(), here) - places.begin();
        for (std::ptrdiff_t step = 1; step < n; ++step) {
            const Place& p = places[static_cast<std::size_t>((at + (backwards ? n - step : step)) % n)];
            // Its twin, drawn over much the same rectangle, is the same place.
            if (!stop && fromElement && p.element && samePlace(*p.element, *fromElement)) continue;
            return p;
        }
        return backwards ? places.back() : places.front();
    };
    std::optional<Place> next = after(focused_, focusedControl_);
    if (!next) return false;
    Element* const was = focused_;
    moveFocusTo(*next);
    // A stop hidden under the one the walk left (a line under its lit twin)
    // gives the focus back to it as the hand arrives: the walk goes on past it.
    if (was && focused_ == was && next->element && next->element != was)
        if (const std::optional<Place> past = after(next->element, nullptr); past && past->element != next->element)
            moveFocusTo(*past);
    return true;
}

bool Screen::focusOn(Element& stop) {
    if (!focusReady()) return false;
    for (const Place& p : focusPlaces())
        if (p.element == &stop) {
            moveFocusTo(p);
            return true;
        }
    return false;
}

void Screen::focusControl(Control& control) {
    resetFocus();
    focusedControl_ = &control;
}

void Screen::resetFocus() {
    reading_ = nullptr;
    broughtUp_ = nullptr;
    focusVia_.reset();
    focused_ = nullptr;
    focusedControl_ = nullptr;
    entered_ = true;
}

bool Screen::focusFirst() {
    resetFocus();
    if (blocked()) return false;
    for (const Place& first : focusPlaces()) {
        // Never the close box: a Return there would end what the learner came for.
        if (closes(first.element)) continue;
        if (first.control) {
            moveFocusTo(first);
        } else {
            focused_ = first.element;
            focusAt_ = first.reach ? middle(first.rect) : *pressPoint(*first.element);
            entered_ = false;
        }
        return true;
    }
    return false;
}

bool Screen::focusAtPlaceOf(const Element& like) {
    if (blocked()) return false;
    for (const Place& p : focusPlaces()) {
        if (!p.element || closes(p.element) || (p.element != &like && !samePlace(*p.element, like))) continue;
        resetFocus();
        focused_ = p.element;
        focusAt_ = p.reach ? middle(p.rect) : *pressPoint(*p.element);
        entered_ = false;
        return true;
    }
    return false;
}

std::optional<Rect> Screen::focusRect() const {
    if (reading_ && reading_->Visible()) return reading_->rect();
    if (focusedControl_) {
        if (!focusedControl_->Visible()) return std::nullopt;
        return focusedControl_->rect();
    }
    if (!focused_) return std::nullopt;
    if (focused_->Visible()) return focused_->rect();
    // Hidden: an arrow within reach still stands at its place.
    for (const Place& p : focusPlaces())
        if (p.reach && p.element == focused_) return p.rect;
    return std::nullopt;
}

bool Screen::refocus() {
    if (!focused_ || !focusReady()) return false;
    const Point p = focusAt_;
    pointerMove(p.x, p.y);
    Element* t = target(p.x, p.y);
    if (!t) return false;
    const std::vector<Element*> stops = focusStops();
    if (std::find(stops.begin(), stops.end(), t) == stops.end()) return false;
    focused_ = t;
    return true;
}

std::optional<Point> Screen::focusPoint() const {
    if (!focused_) return std::nullopt;
    return focusAt_;
}

bool Screen::clickFocused() {
    if (!focused_ || !focusReady()) return false;
    // Focused but not yet pointed at: the hand moves there first.
    if (!entered_) {
        Place place = placeOf(focused_, nullptr);
        if (!pressPoint(*focused_)) {
            // An arrow within reach: the hand brings it up first.
            const std::vector<Place> places = focusPlaces();
            const auto reach = std::find_if(places.begin(), places.end(),
                                            [this](const Place& p) { return p.reach && p.element == focused_; });
            if (reach == places.end()) return false;
            place = *reach;
        }
        moveFocusTo(place);
        if (!focused_ || !pressPoint(*focused_)) return false;
    }
    Point p = focusAt_;
    // Changed under the resting point since: the element's own press point.
    if (target(p.x, p.y) != focused_) {
        const std::optional<Point> again = pressPoint(*focused_);
        if (!again) return false;
        p = *again;
        focusAt_ = p;
    }
    reading_ = nullptr;
    const std::vector<bool> before = visibility(elements_);
    const Element* clicked = focused_;
    pointerPress(Button::Left, p.x, p.y);
    pointerRelease(Button::Left, p.x, p.y);
    // What the click brought up is what the line stands for.
    if (const Element* up = broughtUp(elements_, before, clicked)) broughtUp_ = up;
    return true;
}

std::vector<Element*> Screen::textPictures() const {
    std::vector<Place> places;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        Element& e = *elements_[i];
        if (!e.Visible() || !e.hasTexts()) continue;
        // Some of its picture shows: pictures hide what lies beneath only where they paint.
        std::vector<Rect> taken;
        for (std::size_t j = i + 1; j < elements_.size(); ++j)
            if (elements_[j]->Visible()) taken.push_back(elements_[j]->paintedArea());
        for (const auto& c : controls_)
            if (c->Visible()) taken.push_back(c->rect());
        const Rect seen = e.paintedArea().intersected(Rect{0, 0, width_, height_});
        if (seen.empty() || bandsOf(seen, taken).empty()) continue;
        places.push_back(placeOf(&e, nullptr));
    }
    std::vector<Element*> out;
    for (const Place& p : readingOrder(std::move(places))) out.push_back(p.element);
    return out;
}

bool Screen::readNext(bool backwards) {
    if (blocked()) return false;
    const std::vector<Element*> texts = textPictures();
    if (texts.empty()) return false;
    const auto at = std::find(texts.begin(), texts.end(), reading_);
    Element* next = backwards ? texts.back() : texts.front();
    if (at != texts.end()) {
        const std::size_t i = static_cast<std::size_t>(at - texts.begin()), n = texts.size();
        next = texts[backwards ? (i + n - 1) % n : (i + 1) % n];
    }
    reading_ = next;
    return true;
}

const Element* Screen::translated() const {
    if (reading_ && reading_->Visible()) return reading_;
    if (broughtUp_ && broughtUp_->Visible()) return broughtUp_;
    if (focused_ && focused_->Visible() && focused_->hasTexts()) return focused_;
    return nullptr;
}

bool Screen::clickFirstStop(const std::vector<Element*>& candidates) {
    if (!focusReady()) return false;
    const std::vector<Element*> stops = focusStops();
    for (Element* e : candidates)
        if (e && std::find(stops.begin(), stops.end(), e) != stops.end()) return focusOn(*e) && clickFocused();
    return false;
}

bool Screen::goBack() {
    const std::vector<Element*> arrow = returnArrow();
    if (clickFirstStop(arrow)) return true;
    // An arrow that shows only when the hand comes near: the hand reaches for it.
    for (const Element* e : arrow)
        if (const auto reach = reachOf(e)) return reachFor(*reach);
    return false;
}

// Some screens show an arrow only once the pointer has crossed the backdrop
// beneath it; a hand reaching for the arrow's place crosses it first.
bool Screen::reachFor(const std::vector<Element*>& candidates) {
    if (clickFirstStop(candidates)) return true;
    if (!focusReady()) return false;
    // An arrow and its twin; either one dead makes the arrow dead, not worth the reach.
    for (const Element* e : candidates)
        if (e && !e->Enabled()) return false;
    for (const Element* e : candidates) {
        if (!e || e->Visible()) continue;
        // The hand leaves the stop it rests on first, over what lies beside it.
        if (focused_ && entered_)
            if (const auto via = wayOut(*focused_)) pointerMove(via->x, via->y);
        entered_ = false;
        const Rect r = e->rect();
        pointerMove(r.x + r.w / 2, r.y + r.h / 2);
        return clickFirstStop(candidates);
    }
    return false;
}

bool Screen::turnPage(bool forward) {
    for (const Pager& pager : pagers()) {
        if (pager.numbers.empty()) {
            if (reachFor(forward ? pager.forward : pager.back)) return true;
            continue;
        }
        // The page that is up shows its number in the current-page style.
        const auto& numbers = pager.numbers;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (!numbers[i].second->Visible()) continue;
            const std::size_t to = forward ? i + 1 : i - 1;
            if (to < numbers.size() && clickFirstStop({numbers[to].first})) return true;
            break;
        }
    }
    return false;
}

bool Element::hasTexts() const {
    const EmbeddedPicture* p = picture_.embedded();
    return p && p->texts && *p->texts;
}

const Element* Screen::textElementAt(int x, int y) const { return hitTest(*this, x, y, HitPurpose::Copy); }

void ScreenBuffer::render(const Rect& requested) {
    if (screen_.clientWidth() != width_ || screen_.clientHeight() != height_) {
        width_ = screen_.clientWidth();
        height_ = screen_.clientHeight();
        pixels_.assign(static_cast<std::size_t>(width_) * height_, kFaceColour);
    }
    screen_.draw(requested, *this);
}

void ScreenBuffer::face(const Rect& a) {
    for (int y = a.y; y < a.bottom(); ++y)
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + a.x, a.w, kFaceColour);
}

void ScreenBuffer::picture(const Element& e, const Rect& part) {
    const auto& px = e.picture().pixels();
    const int pw = e.picture().width();
    for (int y = part.y; y < part.bottom(); ++y) {
        const auto* src = px.data() + static_cast<std::size_t>(y - e.rect().y) * pw + (part.x - e.rect().x);
        std::copy_n(src, part.w, pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + part.x);
    }
}

}  // namespace kestu
