// A picture element's image: compressed JPEG bytes carried in the program,
// decoded once, on first draw, and kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/EmbeddedPicture.h"

namespace kestu {

class Picture {
public:
    explicit Picture(const EmbeddedPicture* data) : data_(data) {}

    int width() const { return data_ ? data_->width : 0; }
    int height() const { return data_ ? data_->height : 0; }
    bool decoded() const { return decoded_; }
    const EmbeddedPicture* embedded() const { return data_; }

    // 0xFFRRGGBB pixels, row by row; empty when the picture cannot be decoded.
    const std::vector<std::uint32_t>& pixels() const;

    // Number of JPEG decodings performed by all pictures (for tests and benchmarks).
    static long decodeCount();

private:
    const EmbeddedPicture* data_;
    mutable bool decoded_ = false;
    mutable std::vector<std::uint32_t> pixels_;
};

// Decodes a baseline JPEG into 0xFFRRGGBB pixels; false on damaged data.
bool decodeJpeg(const unsigned char* data, std::size_t size, int& width, int& height,
                std::vector<std::uint32_t>& out);

}  // namespace kestu
