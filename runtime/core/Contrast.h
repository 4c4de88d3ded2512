// Relative luminance of a colour and the contrast ratio of two (1 to 21), as
// the web's accessibility guidelines reckon them. The focus ring picks its
// colours by it and the picture tool checks every text with it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace kestu {

// Linear light of an 8-bit sRGB channel, from a table: the picture checks
// weigh every pixel under a text.
inline double linearChannel(unsigned v) {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table[std::min(v, 255u)];
}

// Of an 0xRRGGBB colour (any alpha byte above it is ignored).
inline double luminance(std::uint32_t rgb) {
    return 0.2126 * linearChannel((rgb >> 16) & 0xFF) + 0.7152 * linearChannel((rgb >> 8) & 0xFF) +
           0.0722 * linearChannel(rgb & 0xFF);
}

inline double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace kestu
