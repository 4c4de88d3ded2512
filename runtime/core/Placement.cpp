/*
 * Places windows by working on outer rectangles: a client area is grown by its frame, moved inside
 * the free area, then shrunk back to the client area that is returned. placeBeside takes its size
 * from fitInside and tries four sides in a fixed order. Only when each of them would cover part of
 * avoid does it compare eight fallback places by covered area.
 */
#include "runtime/core/Placement.h"

#include <algorithm>
#include <array>

namespace kestu {

namespace {

Rect grown(const Rect& client, const Margins& f) {
    return Rect{client.x - f.left, client.y - f.top, client.w + f.left + f.right, client.h + f.top + f.bottom};
}

Rect shrunk(const Rect& outer, const Margins& f) {
    return Rect{outer.x + f.left, outer.y + f.top, outer.w - f.left - f.right, outer.h - f.top - f.bottom};
}

// The start of a span of `length` nearest to `pos` inside [lo, lo + room);
// a span longer than the room starts at lo.
int nearestInside(int pos, int length, int lo, int room) {
    if (pos + length > lo + room) pos = lo + room - length;
    // Applied last so that lo wins: a span of 120 in a room of 100 from 0 is first put at -20,
    // then back at 0.
    return std::max(pos, lo);
}

Rect movedInside(Rect outer, const Rect& free) {
    outer.x = nearestInside(outer.x, outer.w, free.x, free.w);
    outer.y = nearestInside(outer.y, outer.h, free.y, free.h);
    return outer;
}

long area(const Rect& r) { return r.empty() ? 0 : static_cast<long>(r.w) * r.h; }

}  // namespace

Rect fitInside(const Rect& wanted, const Margins& frame, const Rect& free) {
    Rect client = wanted;
    client.w = std::max(1, std::min(client.w, free.w - frame.left - frame.right));
    client.h = std::max(1, std::min(client.h, free.h - frame.top - frame.bottom));
    return shrunk(movedInside(grown(client, frame), free), frame);
}

BesidePlace placeBeside(const Rect& avoid, int width, int height, const Margins& frame, const Rect& free) {
    const Rect sized = fitInside(Rect{0, 0, width, height}, frame, free);
    const int w = sized.w + frame.left + frame.right, h = sized.h + frame.top + frame.bottom;
    const int gap = kBesideGap;
    const std::array<std::pair<Side, Rect>, 4> sides{{
        {Side::Right, {avoid.right() + gap, avoid.y, w, h}},
        {Side::Left, {avoid.x - gap - w, avoid.y, w, h}},
        {Side::Below, {avoid.x, avoid.bottom() + gap, w, h}},
        {Side::Above, {avoid.x, avoid.y - gap - h, w, h}},
    }};
    for (const auto& [side, outer] : sides) {
        // Tested after the move, which can push a side back over avoid: with 800 free, avoid from
        // 500 to 700 and w 150, the right side moves from 708 to 650 and is refused.
        const Rect r = movedInside(outer, free);
        if (r.intersected(avoid).empty()) return {shrunk(r, frame), side};
    }
    // Every place covers some of it: the least.
    std::array<Rect, 8> tries{
        Rect{free.x, free.y, w, h},
        Rect{free.right() - w, free.y, w, h},
        Rect{free.x, free.bottom() - h, w, h},
        Rect{free.right() - w, free.bottom() - h, w, h},
    };
    // Compares doubled middles, so an odd width or height loses no half pixel.
    const auto far = [&](const Rect& r) {
        const long dx = 2L * r.x + r.w - (2L * avoid.x + avoid.w), dy = 2L * r.y + r.h - (2L * avoid.y + avoid.h);
        return dx * dx + dy * dy;
    };
    std::stable_sort(tries.begin(), tries.begin() + 4, [&](const Rect& a, const Rect& b) { return far(a) > far(b); });
    // The sides come after the sorted corners, and the strict comparison below keeps the earlier
    // of two equal places, so a corner wins a tie.
    for (std::size_t i = 0; i < sides.size(); ++i) tries[4 + i] = sides[i].second;
    Rect best;
    long least = -1;
    for (const Rect& t : tries) {
        const Rect r = movedInside(t, free);
        const long covered = area(r.intersected(avoid));
        if (least < 0 || covered < least) {
            least = covered;
            best = r;
        }
    }
    return {shrunk(best, frame), Side::Overlapping};
}

}  // namespace kestu
