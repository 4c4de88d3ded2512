// Static description of screens: windows, picture elements and controls.
// The programs build their screens from these tables, and the picture tool
// reads the very same tables to know where each picture lies.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kestu {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;

    // Half-open: x <= px < x + w, y <= py < y + h.
    constexpr bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }
    constexpr bool covers(const Rect& o) const {
        return o.empty() || (o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom());
    }
    constexpr Rect intersected(const Rect& o) const {
        const int l = x > o.x ? x : o.x, t = y > o.y ? y : o.y;
        const int r = right() < o.right() ? right() : o.right();
        const int b = bottom() < o.bottom() ? bottom() : o.bottom();
        return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{};
    }
    constexpr bool operator==(const Rect&) const = default;
};

enum class Cursor : std::uint8_t { Arrow, Hand };

enum class WindowKind : std::uint8_t { Borderless, Tool, Ordinary };

// Bit set of the pointer events an element binds.
enum Events : std::uint8_t { NoEvents = 0, OnMouseMove = 1, OnClick = 2 };

struct ElementRow {
    const char* name;
    Rect rect;
    int pictureWidth, pictureHeight;  // natural size; drawn from the top-left corner, clipped
    const char* picture;              // key of the embedded picture
    bool alClient;
    bool visible;
    bool enabled;
    Cursor cursor;
    std::uint8_t events;
};

enum class ControlKind : std::uint8_t { TextBox, MediaPlayer };

// Window controls that are not pictures (the main menu's text box and player).
struct ControlRow {
    const char* name;
    ControlKind kind;
    Rect rect;
    bool visible;
};

struct ScreenTable {
    const char* cls;       // "TForm6"
    const char* instance;  // "Form6"
    const char* caption;
    int left, top;  // outer top-left corner of the window
    WindowKind kind;
    int clientWidth, clientHeight;
    int outerWidth, outerHeight;  // stored outer size of ordinary windows, 0 otherwise
    bool onClose, onActivate;
    std::span<const ElementRow> elements;  // bottom to top
    std::span<const ControlRow> controls;
};

// The part of an element that its picture paints: the rectangle, cut to the
// picture's natural size (drawn from the top-left corner).
constexpr Rect paintedArea(const Rect& rect, int pictureWidth, int pictureHeight) {
    return rect.intersected(Rect{rect.x, rect.y, pictureWidth, pictureHeight});
}

struct ProgramTable {
    const char* name;  // "lessons1"
    std::span<const ScreenTable* const> screens;  // creation order
};

}  // namespace kestu
