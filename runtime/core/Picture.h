// A picture element's image: compressed JPEG bytes carried in the program,
// decoded once, on first draw, and kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <vector>

#include "runtime/core/EmbeddedPicture.h"
#include "runtime/core/Tables.h"

namespace kestu {

// Memory for pixels. Blocks of a megabyte or more come from the system on
// large-page boundaries, marked for large pages: their first writes then cost
// a few page faults instead of one per 4 KiB page, which is most of what a
// first decode costs. Only the large pages a decoder writes into become resident.
void* allocatePixelMemory(std::size_t bytes);
void freePixelMemory(void* p, std::size_t bytes) noexcept;

// Leaves new elements unset, so pages a decoder never writes are never touched.
template <class T>
struct UninitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitAllocator<U>;
    };
    UninitAllocator() = default;
    template <class U>
    UninitAllocator(const UninitAllocator<U>&) {}
    template <class U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocatePixelMemory(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { freePixelMemory(p, n * sizeof(T)); }
};

using Pixels = std::vector<std::uint32_t, UninitAllocator<std::uint32_t>>;

class Picture {
public:
    explicit Picture(const EmbeddedPicture* data) : data_(data) {}

    int width() const { return data_ ? data_->width : 0; }
    int height() const { return data_ ? data_->height : 0; }
    bool decoded() const { return decoded_; }
    const EmbeddedPicture* embedded() const { return data_; }

    // The only part of the picture that can ever be seen (picture coordinates),
    // in a window that cannot grow; the rest is never decoded.
    void limitTo(int x, int y, int w, int h);

    // 0xFFRRGGBB pixels, row by row at the natural size; empty when the picture
    // cannot be decoded. Outside the seen part the values are undefined.
    const Pixels& pixels() const;

    // Starts decoding the seen part on other threads, one band of rows each,
    // while the caller goes on (a window being made); pixels() waits for them
    // and then answers exactly as its own decode would have. Does nothing once
    // decoded, or when the threads or the memory cannot be had.
    void decodeAhead(int bands) const;

    // Number of JPEG decodings performed by all pictures (for tests and benchmarks).
    static long decodeCount();

private:
    const EmbeddedPicture* data_;
    int seenX_ = 0, seenY_ = 0, seenW_ = -1, seenH_ = -1;  // negative: all of it
    mutable bool decoded_ = false;
    mutable Pixels pixels_;
    mutable bool ahead_ = false;   // decoded ahead, not yet waited for
    mutable bool bandsOk_ = true;  // the bands decoded on the calling thread
    mutable std::vector<std::future<bool>> pending_;  // bands still being decoded; last, so it waits first
};

// Where a decode writes, asked once the picture's size is known: rows of
// 0xFFRRGGBB pixels, `stride` pixels apart (the width unless set); null
// refuses the picture (another size than expected, no memory).
using JpegSink = std::function<std::uint32_t*(int width, int height, std::size_t& stride)>;

// The one JPEG decoder: the part of a baseline JPEG (picture coordinates;
// w or h negative: all of it) into the sink's memory, other pixels left
// unset. False on damaged data or a refused picture. Whole pictures, the seen
// part of one and bands of rows on other threads all come through here.
bool decodeJpeg(const unsigned char* data, std::size_t size, const JpegSink& sink, const Rect& part = {0, 0, -1, -1});

// The same into a buffer of the natural size, whose size it reports.
bool decodeJpeg(const unsigned char* data, std::size_t size, int& width, int& height, Pixels& out, int x = 0,
                int y = 0, int w = -1, int h = -1);

}  // namespace kestu
