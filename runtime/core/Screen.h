// Screens built from picture elements: stacking, drawing, and pointer routing.
// Knows no window system; a ScreenHost connects a screen to its window.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/Picture.h"
#include "runtime/core/Routing.h"
#include "runtime/core/Tables.h"

namespace kestu {

class Screen;
class Program;

// Colour of the window face, seen only where no picture covers the client area.
inline constexpr std::uint32_t kFaceColour = 0xFFF0F0F0u;

class Element {
public:
    Element(Screen& screen, const ElementRow& table, const EmbeddedPicture* picture);

    const ElementRow& table() const { return table_; }
    std::string_view name() const { return table_.name; }
    const Rect& rect() const { return rect_; }
    const Picture& picture() const { return picture_; }
    Cursor cursor() const { return table_.cursor; }
    // What the element's picture paints: its rectangle cut to the natural size.
    Rect paintedArea() const { return kestu::paintedArea(rect_, picture_.width(), picture_.height()); }
    // The picture carries texts (for screen readers and copying).
    bool hasTexts() const;

    bool Visible() const { return visible_; }
    bool Enabled() const { return enabled_; }
    void Show();
    void Hide();
    void Enable();
    void Disable();

    // Bound handlers; empty when the element binds no such event.
    std::function<void()> OnMouseMove;
    std::function<void()> OnClick;

private:
    friend class Screen;
    Screen& screen_;
    const ElementRow& table_;
    Rect rect_;
    Picture picture_;
    bool visible_;
    bool enabled_;
};

// A window control above all pictures (the main menu's text box, its player).
class Control {
public:
    Control(Screen& screen, const ControlRow& table) : screen_(screen), table_(table), visible_(table.visible) {}
    std::string_view name() const { return table_.name; }
    ControlKind kind() const { return table_.kind; }
    const Rect& rect() const { return table_.rect; }
    bool Visible() const { return visible_; }
    void Show();
    void Hide();
    // The text box's lines, set once when the screen is built.
    const std::string& Text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

private:
    Screen& screen_;
    const ControlRow& table_;
    bool visible_;
    std::string text_;
};

// The window-system side of a screen.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual void invalidate(const Rect& area) = 0;  // repaint later, when the program waits for input
    virtual void controlChanged(Control& control) = 0;
    virtual void cursorChanged(Cursor cursor) = 0;
    virtual void extentChanged() {}  // the area spanned by visible elements changed
    virtual void elementShown(const Element&, bool /*visible*/) {}  // for assistive technology
    // A key moved the focus or showed the ring: repaint where the ring was and
    // is (none while hidden), and bring the new place into view.
    virtual void ringMoved(const std::optional<Rect>& /*before*/, const std::optional<Rect>& /*after*/) {}
    virtual void screenGone() = 0;   // the screen is being destroyed: forget it
};

enum class Button : std::uint8_t { Left, Right, Middle, Side };

// Receives the drawing rule's steps for one area, bottom to top. Every
// window, at any pixel density, draws through this one rule.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    virtual void face(const Rect& area) = 0;                           // the face colour
    virtual void picture(const Element& element, const Rect& part) = 0;  // part: client coordinates
    // Whether the target has pixels for the element's picture: one it cannot
    // draw neither covers nor hides what lies beneath it.
    virtual bool drawable(const Element& element);
};

struct Point {
    int x = 0, y = 0;
    constexpr bool operator==(const Point&) const = default;
};

class Screen {
public:
    Screen(Program& program, const ScreenTable& table);
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const ScreenTable& table() const { return table_; }
    Program& program() const { return program_; }
    Element& element(std::string_view name);  // the table's name; throws when unknown
    Control& control(std::string_view name);
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // Window events, bound like element handlers; empty when the table binds none.
    std::function<void()> OnClose;
    std::function<void()> OnActivate;
    // Throws, naming the screen and element, unless the bound handlers are
    // exactly the events, OnClose and OnActivate its table lists.
    void checkBindings() const;
    // Program-wide variables of the screen's unit, for inspection.
    struct Var {
        std::string name;
        int value;
        bool flag;  // a Boolean rather than a number
    };
    virtual std::vector<Var> vars() const { return {}; }
    // The learner's language on the screen, "ru" or "uz", which every window
    // about it speaks: a section's own, as the main menu's launch table gives
    // it; the main menu says its own. Russian unless told.
    virtual std::string_view language() const { return language_; }
    void setLanguage(const char* lang) { language_ = lang; }

    // Pointer input in client coordinates.
    void pointerMove(int x, int y);
    void pointerPress(Button button, int x, int y, bool secondOfDoubleClick = false);
    void pointerRelease(Button button, int x, int y);
    void cancelCapture();
    RouteState routeState() const { return route_; }
    Element* captured() const { return captured_; }
    Element* target(int x, int y) const;  // topmost visible and enabled element holding the point
    Cursor cursor() const { return cursor_; }
    // Where a press reaches the element as the pointer target: the middle of
    // the largest part of it that nothing above takes (visible and enabled
    // elements, visible controls); none when that point is not the target.
    // Screen readers press there, and keyboard focus moves there.
    std::optional<Point> pressPoint(const Element& element) const;
    // The topmost visible element under the point whose picture holds text,
    // for copying; none over a visible text box, which copies its own.
    const Element* textElementAt(int x, int y) const;

    // Keyboard focus, made of pointer moves and clicks so that a key does
    // only what the learner's hand could. The stops are the elements a learner
    // can point at: visible, enabled, with the hand cursor, and the pointer
    // target at their press point; in reading order: lines top to bottom,
    // each left to right, by the rectangles; ties by stacking order; the
    // return arrow, then the close box, last.
    std::vector<Element*> focusStops() const;
    // Moves the focus to the next (previous) stop, wrapping round, and moves
    // the pointer onto it at its press point; the focus is then whatever the
    // pointer targets there (a twin the move showed). After the last focused
    // element was hidden, goes on from its place. False when blocked, while a
    // button is down, or with no stops.
    bool focusNext(bool backwards);
    // The last element the focus moved to, visible or not; none before the
    // first move and while a text box has it.
    Element* focused() const { return focused_; }
    // A visible text box is a stop too, in its place in reading order; the
    // focus moves into it without moving the pointer (its own keys scroll and
    // select). The text box the focus last moved to, or none.
    Control* focusedControl() const { return focusedControl_; }
    // The learner put the focus into the text box (a click in it): the next
    // move goes on from there.
    void focusControl(Control& control);
    // Moves the focus onto the stop as a Tab reaching it would. False when it
    // is no stop, when blocked, or while a button is down.
    bool focusOn(Element& stop);
    // Forgets the focus: the next move starts from the first (last) stop.
    void resetFocus();
    // Puts the focus on the first stop without moving the pointer, for a
    // window or page that has just come up: nothing changes under the pointer
    // until the learner acts. A click (or a Tab back onto it) first moves the
    // pointer there, as the learner's hand would. False with no stops.
    bool focusFirst();
    // Moves the pointer onto the focus point again, as the hand resting there
    // would be when its window comes back; the focus is then the stop it
    // reaches there. False when nothing was focused or nothing is a stop there.
    bool refocus();

    // Keys that stand for a click on the screen's own pictures. A screen names
    // its return arrow and its page arrows or page numbers; the key focuses
    // and clicks the first named element that is a stop, so it does what the
    // learner's click there does, and nothing where there is none.
    struct Pager {
        std::vector<Element*> back, forward;  // arrows: normal picture and twin
        // Page numbers, first to last: the number to click, and the one laid
        // over it while its page is up.
        std::vector<std::pair<Element*, Element*>> numbers;
    };
    virtual std::vector<Element*> returnArrow() { return {}; }
    virtual std::vector<Pager> pagers() { return {}; }
    bool goBack();
    bool turnPage(bool forward);
    // The elements that end the program or close the window (a picture of a
    // close box, normal and twin): a stop the focus reaches by Tab only, never
    // one it is put on for the learner.
    virtual std::vector<Element*> closeBox() const { return {}; }
    // Arrows that appear only when the hand comes near (an arrow-cursor
    // picture whose hover shows its twin, or one the backdrop beneath shows),
    // each listed twin first: while none of an arrow's pictures is a stop and
    // none is disabled, the arrow's place is a stop, and the focus reaching
    // it moves the pointer there and then onto what appeared.
    virtual std::vector<std::vector<Element*>> reaches() const { return {}; }
    // Puts the focus on the stop at the element's place (the element itself or
    // its twin) without moving the pointer, as focusFirst does. False when
    // none is there.
    bool focusAtPlaceOf(const Element& element);
    // The stops the learner's keys clicked, latest last: a way back a level
    // puts the focus on the one that went down it.
    std::vector<const Element*>& pageOpeners() { return pageOpeners_; }
    // Whether the learner uses keys, so that the focus ring is drawn; only a
    // key shows it, and the learner's own pointer moves hide it.
    bool ringShown() const { return ringShown_; }
    void showRing(bool shown) { ringShown_ = shown; }
    // The focused place's rectangle: the element's (an arrow within reach
    // too, while hidden), the text box's; none when the focused element is
    // hidden or nothing is focused.
    std::optional<Rect> focusRect() const;
    // The pictures that carry text and show some of it, in reading order.
    std::vector<Element*> textPictures() const;
    // Moves the reading ring to the next (previous) of them, wrapping round,
    // without moving the pointer. False when blocked or with none.
    bool readNext(bool backwards);
    // The picture the reading ring is on; none once the focus moves or clicks.
    Element* reading() const { return reading_; }
    // The picture whose texts a translation key shows while the ring is up:
    // the one the reading ring is on; else the largest picture with text that
    // reaching the focused stop brought up (the panel a line stands for);
    // else the focused stop's own; none otherwise.
    const Element* translated() const;
    // Where the focus pressed: the point the pointer was moved to.
    std::optional<Point> focusPoint() const;
    // Where the pointer left the last stop on its way to this one, if it crossed anything.
    std::optional<Point> focusVia() const { return focusVia_; }
    // The left button's press and release at the focus point, as the learner
    // clicks there. False when blocked, while a button is down, or when the
    // focused element is not the pointer target there.
    bool clickFocused();

    // Client area and drawing.
    int clientWidth() const { return width_; }
    int clientHeight() const { return height_; }
    void resize(int width, int height);  // re-fits alClient elements
    Rect extent() const;                 // spanned by the visible elements that do not fill the client area
    void draw(const Rect& area, DrawTarget& target);  // the drawing rule over the area, into the target
    // The colour the drawing rule gives one pixel, 0xFFRRGGBB, from the
    // pictures decoded so far (one not yet decoded paints nothing).
    std::uint32_t pixelAt(int x, int y) const;
    // Starts decoding the large pictures the screen shows at once on other
    // threads, while its window is being made; drawing waits for them.
    void decodeAhead();
    long pixelsRepainted() const { return pixelsRepainted_; }

    void setHost(ScreenHost* host) { host_ = host; }  // nullptr when the window goes
    ScreenHost* host() const { return host_; }

    // Window state, kept by the program.
    bool shown() const { return shown_; }

protected:
    // A list of elements that several handlers hide or show together, declared
    // once per screen family; shown and hidden in its own order.
    using Group = std::vector<Element*>;
    static void Show(const Group& group) {
        for (Element* e : group) e->Show();
    }
    static void Hide(const Group& group) {
        for (Element* e : group) e->Hide();
    }
    // Shows or hides a list of elements in order, as handlers list them.
    static void Show(std::initializer_list<Element*> elements) {
        for (Element* e : elements) e->Show();
    }
    static void Hide(std::initializer_list<Element*> elements) {
        for (Element* e : elements) e->Hide();
    }

    // Binds a member handler to an element event.
    template <class T>
    void bindMouseMove(Element& e, void (T::*handler)()) {
        e.OnMouseMove = [this, handler] { (static_cast<T*>(this)->*handler)(); };
    }
    template <class T>
    void bindClick(Element& e, void (T::*handler)()) {
        e.OnClick = [this, handler] { (static_cast<T*>(this)->*handler)(); };
    }
    template <class T>
    void bindClose(void (T::*handler)()) {
        OnClose = [this, handler] { (static_cast<T*>(this)->*handler)(); };
    }
    template <class T>
    void bindActivate(void (T::*handler)()) {
        OnActivate = [this, handler] { (static_cast<T*>(this)->*handler)(); };
    }

private:
    friend class Element;
    friend class Control;
    friend class Program;
    void changed(const Element& element);
    // The drawing rule over the area, counting nothing: for drawing and for pixelAt.
    void drawRule(const Rect& area, DrawTarget& target) const;
    void run(const std::function<void()>& handler);
    void updateCursor(int x, int y);
    bool blocked() const;
    // A place the focus can stop at: an element, or a text box above them all.
    struct Place {
        Element* element = nullptr;
        Control* control = nullptr;
        Rect rect;
        std::size_t stack = 0;
        bool reach = false;  // an arrow within reach, not yet shown as a stop
    };
    Place placeOf(Element* element, Control* control) const;
    std::vector<Place> readingOrder(std::vector<Place> places) const;
    // The stops, the places of arrows within reach and the visible text boxes, in reading order.
    std::vector<Place> focusPlaces() const;
    bool focusReady() const;
    void moveFocusTo(const Place& place);
    void moveFocus(const Place& place);
    bool clickFirstStop(const std::vector<Element*>& candidates);
    bool reachFor(const std::vector<Element*>& candidates);
    bool isStop(const Element* element) const;
    // The arrow of reaches() the place stands for, when it is a reach.
    std::optional<std::vector<Element*>> reachOf(const Element* element) const;
    bool closes(const Element* element) const;

    Program& program_;
    const ScreenTable& table_;
    std::vector<std::unique_ptr<Element>> elements_;
    std::vector<std::unique_ptr<Control>> controls_;
    ScreenHost* host_ = nullptr;
    int width_, height_;
    long pixelsRepainted_ = 0;
    void route(RouteEvent event, int x, int y);
    RouteState route_ = RouteState::Idle;
    Element* captured_ = nullptr;
    std::uint8_t buttonsDown_ = 0;  // one bit per Button
    Cursor cursor_ = Cursor::Arrow;
    bool shown_ = false;
    const char* language_ = "ru";
    Element* focused_ = nullptr;
    Control* focusedControl_ = nullptr;
    bool entered_ = true;  // the pointer was moved onto the focused stop
    Point focusAt_;  // where the focus moved the pointer
    std::optional<Point> focusVia_;
    std::optional<Point> wayOut(const Element& from) const;
    std::vector<const Element*> pageOpeners_;
    bool ringShown_ = false;
    Element* reading_ = nullptr;
    const Element* broughtUp_ = nullptr;  // by reaching or clicking the focused stop
};

// The drawing rule into plain memory: the client area as 0xFFRRGGBB pixels,
// row by row, for tests and benchmarks. Windows draw into their own store.
class ScreenBuffer : public DrawTarget {
public:
    explicit ScreenBuffer(Screen& screen) : screen_(screen) {}
    void render(const Rect& area);  // made anew, face-coloured, when the client size changed
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    void face(const Rect& area) override;
    void picture(const Element& element, const Rect& part) override;

private:
    Screen& screen_;
    std::vector<std::uint32_t> pixels_;
    int width_ = 0, height_ = 0;
};

}  // namespace kestu

// In a screen's constructor: binds the member ImageN to the table's element "ImageN".
#define KESTU_ELEMENT(n) Image##n(element("Image" #n))
