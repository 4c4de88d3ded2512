#include "runtime/core/Picture.h"

#include <jpeglib.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <new>

namespace kestu {

namespace {

std::atomic<long> g_decodes{0};

struct Errors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    bool warned = false;
};

void failed(j_common_ptr c) { std::longjmp(reinterpret_cast<Errors*>(c->err)->jump, 1); }

// Damaged data yields warnings: treated as a failure, as a whole decode would.
void message(j_common_ptr c, int level) {
    if (level < 0) reinterpret_cast<Errors*>(c->err)->warned = true;
}

}  // namespace

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnMappings = false;  // the address sanitizer watches heap blocks only
#else
constexpr bool kOwnMappings = true;
#endif

// From a megabyte on, a block smaller than a large page gets a whole one, so
// it too comes in one fault; larger blocks end on an ordinary page, so no
// large page is made resident past their end.
constexpr std::size_t kMappedFrom = std::size_t(1) << 20;

std::size_t mappedSize(std::size_t bytes) {
    return bytes < kLargePage ? kLargePage : (bytes + 4095) & ~std::size_t(4095);
}

}  // namespace

void* allocatePixelMemory(std::size_t bytes) {
    if (!kOwnMappings || bytes < kMappedFrom) return ::operator new(bytes);
    const std::size_t size = mappedSize(bytes);
    if (size < bytes || size + kLargePage < size) throw std::bad_alloc();
    // Mapped with room to spare, then cut to a block starting on a large-page boundary.
    void* raw = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kLargePage - 1) & ~std::uintptr_t(kLargePage - 1);
    if (aligned > start) munmap(raw, aligned - start);
    if (const std::size_t tail = start + size + kLargePage - (aligned + size))
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* block = reinterpret_cast<void*>(aligned);
    madvise(block, size, MADV_HUGEPAGE);  // a hint: without large pages it is ordinary memory
    return block;
}

void freePixelMemory(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (!kOwnMappings || bytes < kMappedFrom) return ::operator delete(p);
    munmap(p, mappedSize(bytes));
}

long Picture::decodeCount() { return g_decodes; }

bool decodeJpeg(const unsigned char* data, std::size_t size, const JpegSink& sink, const Rect& part) {
    jpeg_decompress_struct cinfo{};
    Errors errors;
    cinfo.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = failed;
    errors.mgr.emit_message = message;
    // Read after setjmp: kept in memory, so a longjmp cannot leave them clobbered.
    const volatile int partX = part.x, partY = part.y, partW = part.w, partH = part.h;
    // Everything the jump crosses lives outside this scope.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // BGRX in memory is 0xXXRRGGBB on little-endian machines, and the decoder writes 0xFF as X.
    cinfo.out_color_space = JCS_EXT_BGRX;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    const int width = static_cast<int>(cinfo.output_width), height = static_cast<int>(cinfo.output_height);
    std::size_t stride = static_cast<std::size_t>(width);
    // Nothing is written into memory made for another size.
    std::uint32_t* out = sink(width, height, stride);
    if (out) {
        const bool whole = partW < 0 || partH < 0;
        const int px = whole ? 0 : partX, py = whole ? 0 : partY;
        const int pw = whole ? width : partW, ph = whole ? height : partH;
        const int x0 = std::clamp(px, 0, width), x1 = std::clamp(px + pw, x0, width);
        const int y0 = std::clamp(py, 0, height), y1 = std::clamp(py + ph, y0, height);
        if (x1 > x0 && y1 > y0) {
            JDIMENSION left = static_cast<JDIMENSION>(x0), cols = static_cast<JDIMENSION>(x1 - x0);
            // Widened to whole blocks, within the picture.
            if (cols < cinfo.output_width) jpeg_crop_scanline(&cinfo, &left, &cols);
            if (y0 > 0) jpeg_skip_scanlines(&cinfo, static_cast<JDIMENSION>(y0));
            while (static_cast<int>(cinfo.output_scanline) < y1) {
                JSAMPROW row = reinterpret_cast<JSAMPROW>(out + cinfo.output_scanline * stride + left);
                jpeg_read_scanlines(&cinfo, &row, 1);
            }
        }
    }
    if (static_cast<int>(cinfo.output_scanline) < height)
        jpeg_abort_decompress(&cinfo);
    else
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out && !errors.warned;
}

bool decodeJpeg(const unsigned char* data, std::size_t size, int& width, int& height, Pixels& out, int x, int y,
                int w, int h) {
    const bool ok = decodeJpeg(
        data, size,
        [&](int pw, int ph, std::size_t&) {
            width = pw;
            height = ph;
            out.resize(static_cast<std::size_t>(pw) * ph);
            return out.data();
        },
        Rect{x, y, w, h});
    if (!ok) out.clear();
    return ok;
}

void Picture::decodeAhead(int bands) const {
    if (decoded_ || !data_ || bands < 1) return;
    const int w = data_->width, h = data_->height;
    const bool whole = seenW_ < 0 || seenH_ < 0;
    const int x0 = std::clamp(whole ? 0 : seenX_, 0, w), x1 = std::clamp(whole ? w : seenX_ + seenW_, x0, w);
    const int y0 = std::clamp(whole ? 0 : seenY_, 0, h), y1 = std::clamp(whole ? h : seenY_ + seenH_, y0, h);
    bands = std::clamp(bands, 1, std::max(1, y1 - y0));
    try {
        pending_.reserve(static_cast<std::size_t>(bands));
        pixels_.resize(static_cast<std::size_t>(w) * h);
    } catch (const std::bad_alloc&) {
        return;  // the decode at the first draw meets the shortage, as it always did
    }
    decoded_ = true;
    ahead_ = true;
    ++g_decodes;
    for (int i = 0; i < bands; ++i) {
        const int from = y0 + (y1 - y0) * i / bands, to = y0 + (y1 - y0) * (i + 1) / bands;
        auto band = [data = data_->data, size = data_->size, w, h, out = pixels_.data(), x0, x1, from, to] {
            const auto sized = [&](int pw, int ph, std::size_t&) { return pw == w && ph == h ? out : nullptr; };
            return decodeJpeg(data, size, sized, Rect{x0, from, x1 - x0, to - from});
        };
        try {
            pending_.push_back(std::async(std::launch::async, band));  // room reserved above
        } catch (...) {
            bandsOk_ = band() && bandsOk_;  // no thread to be had: decoded here and now
        }
    }
}

void Picture::limitTo(int x, int y, int w, int h) {
    seenX_ = x;
    seenY_ = y;
    seenW_ = std::max(w, 0);
    seenH_ = std::max(h, 0);
}

const Pixels& Picture::pixels() const {
    if (ahead_) {
        ahead_ = false;
        // Every band is waited for before the answer: no thread writes into the pixels after this.
        bool ok = bandsOk_;
        for (auto& band : pending_) ok = band.get() && ok;
        pending_.clear();
        // A picture that cannot be decoded is not drawn.
        if (!ok) pixels_.clear();
    }
    if (!decoded_) {
        decoded_ = true;
        if (data_) {
            ++g_decodes;
            int w = 0, h = 0;
            // A picture whose bytes disagree with its recorded size is not drawn.
            if (!decodeJpeg(data_->data, data_->size, w, h, pixels_, seenX_, seenY_, seenW_, seenH_) ||
                w != data_->width || h != data_->height)
                pixels_.clear();
        }
    }
    return pixels_;
}

}  // namespace kestu
