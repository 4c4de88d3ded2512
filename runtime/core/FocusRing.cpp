#include "runtime/core/FocusRing.h"

namespace kestu {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFu, kBlack = 0x000000u;

}  // namespace

std::uint32_t standOut(const std::vector<std::uint32_t>& pixels) {
    long white = 0, black = 0;
    double sum = 0;
    for (std::uint32_t p : pixels) {
        const double l = luminance(p);
        sum += l;
        white += contrast(kWhite, p) >= 3.0;
        black += contrast(kBlack, p) >= 3.0;
    }
    if (white != black) return white > black ? kWhite : kBlack;
    // As good either way: the one further from their mean.
    return pixels.empty() || sum / static_cast<double>(pixels.size()) >= 0.18 ? kBlack : kWhite;
}

std::optional<Rect> ringRect(const Screen& screen) {
    if (!screen.ringShown()) return std::nullopt;
    std::optional<Rect> r = screen.focusRect();
    if (!r) return std::nullopt;
    // Round the focused place, so that it covers nothing of the picture (a
    // descender, a line's number at its edge); inside it only at the client
    // area's edges, where there is no room.
    *r = Rect{r->x - kRingWidth, r->y - kRingWidth, r->w + 2 * kRingWidth, r->h + 2 * kRingWidth};
    const Rect in = r->intersected(Rect{0, 0, screen.clientWidth(), screen.clientHeight()});
    if (in.empty()) return std::nullopt;
    return in;
}

int scrolledToShow(int start, int length, int viewStart, int viewLength) {
    if (length >= viewLength || start < viewStart) return start;
    if (start + length > viewStart + viewLength) return start + length - viewLength;
    return viewStart;
}

RingLook ringLook(const Screen& screen, const Rect& r, const std::uint32_t* inside) {
    const Rect client{0, 0, screen.clientWidth(), screen.clientHeight()};
    const auto sample = [&](const Rect& strip) {
        std::vector<std::uint32_t> out;
        const Rect s = strip.intersected(client);
        for (int y = s.y; y < s.bottom(); ++y)
            for (int x = s.x; x < s.right(); ++x) out.push_back(screen.pixelAt(x, y) & 0xFFFFFFu);
        return out;
    };
    const int b = kRingBand, w = kRingWidth;
    // Strips of two pixels just outside the ring and just inside it.
    const Rect outside[4] = {{r.x, r.y - b, r.w, b}, {r.x, r.bottom(), r.w, b}, {r.x - b, r.y, b, r.h}, {r.right(), r.y, b, r.h}};
    const Rect within[4] = {{r.x + w, r.y + w, r.w - 2 * w, b},
                            {r.x + w, r.bottom() - w - b, r.w - 2 * w, b},
                            {r.x + w, r.y + w, b, r.h - 2 * w},
                            {r.right() - w - b, r.y + w, b, r.h - 2 * w}};
    RingLook look{};
    for (int side = 0; side < 4; ++side) {
        const std::vector<std::uint32_t> out = sample(outside[side]);
        // A rectangle too small for a strip inside: its own middle.
        std::vector<std::uint32_t> in = inside ? std::vector<std::uint32_t>{*inside} : sample(within[side]);
        if (in.empty()) in = sample(r);
        look[side].inner = standOut(in);
        look[side].outer = out.empty() ? look[side].inner : standOut(out);
    }
    return look;
}

}  // namespace kestu
