// Where a window goes on the screen, one rule for every window: its frame
// inside the screen's free area (which need not start at (0, 0): panels take
// their part of the screen), and, for a window about a picture, beside that
// picture rather than over it.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/core/Tables.h"

namespace kestu {

// What the window manager draws round a client area.
struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Margins&) const = default;
};

// The client rectangle of a window that wants `wanted` (its client area where
// it would like to be, the frame round it): cut to what `free` holds with the
// frame, then moved the least distance that puts the whole frame inside
// `free`. A frame larger than `free` keeps the client area at least 1x1 and
// starts at free's top-left corner.
Rect fitInside(const Rect& wanted, const Margins& frame, const Rect& free);

inline constexpr int kBesideGap = 8;  // between a window and the picture it stands beside

enum class Side : std::uint8_t { Right, Left, Below, Above, Overlapping };

struct BesidePlace {
    Rect client;
    Side side;  // Overlapping: no side had room, the frame covers the least it can
};

// A window of client size width x height beside `avoid`: right of it, left,
// below, above (each side's window aligned with avoid's top or left edge,
// kBesideGap away, then kept inside `free`), the first whose frame covers
// none of `avoid`. With none, of the free area's four corners (farthest from
// avoid's middle first) and those four places, the one that covers the least
// of `avoid`.
BesidePlace placeBeside(const Rect& avoid, int width, int height, const Margins& frame, const Rect& free);

}  // namespace kestu
