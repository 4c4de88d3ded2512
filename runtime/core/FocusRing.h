// The focus ring's colours: black or white bands chosen against the pixels
// on either side of them, so the ring stands out on every picture.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/core/Contrast.h"
#include "runtime/core/Screen.h"

namespace kestu {

inline constexpr int kRingBand = 2;               // each of the two bands, in pixels
inline constexpr int kRingWidth = 2 * kRingBand;  // drawn round the focused rectangle

// The ring's rectangle while shown: round the focused element or text box,
// within the client area; none while hidden or with nothing to ring.
std::optional<Rect> ringRect(const Screen& screen);

// Where a view of `viewLength` pixels along one axis starts, now at
// `viewStart`, so that a span [start, start + length) comes into it: moved
// no more than it must; a span longer than the view shows its beginning,
// where its text starts.
int scrolledToShow(int start, int length, int viewStart, int viewLength);

// One side of the ring (top, bottom, left, right): its outer band faces what
// lies outside the rectangle, its inner band the picture within it.
struct RingSide {
    std::uint32_t outer, inner;
};
using RingLook = std::array<RingSide, 4>;

// Black or white, whichever more of the pixels give a contrast of at least 3:1.
std::uint32_t standOut(const std::vector<std::uint32_t>& pixels);

// The look of a ring drawn inside `ring` over what the screen paints; a side
// at the edge of the client area takes its inner colour for both bands.
// `inside`, when given, is the colour within the ring instead of the screen's
// (a text box above the pictures).
RingLook ringLook(const Screen& screen, const Rect& ring, const std::uint32_t* inside = nullptr);

}  // namespace kestu
