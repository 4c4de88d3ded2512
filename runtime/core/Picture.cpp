#include "runtime/core/Picture.h"

#include <turbojpeg.h>

namespace kestu {

namespace {
long g_decodes = 0;
}

long Picture::decodeCount() { return g_decodes; }

bool decodeJpeg(const unsigned char* data, std::size_t size, int& width, int& height,
                std::vector<std::uint32_t>& out) {
    tjhandle tj = tjInitDecompress();
    if (!tj) return false;
    int subsamp = 0, colorspace = 0;
    bool ok = tjDecompressHeader3(tj, data, static_cast<unsigned long>(size), &width, &height, &subsamp,
                                  &colorspace) == 0;
    if (ok) {
        out.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
        // BGRX in memory is 0xXXRRGGBB on little-endian machines.
        ok = tjDecompress2(tj, data, static_cast<unsigned long>(size),
                           reinterpret_cast<unsigned char*>(out.data()), width, width * 4, height, TJPF_BGRX,
                           TJFLAG_ACCURATEDCT) == 0;
        for (auto& p : out) p |= 0xFF000000u;
    }
    tjDestroy(tj);
    if (!ok) out.clear();
    return ok;
}

const std::vector<std::uint32_t>& Picture::pixels() const {
    if (!decoded_) {
        decoded_ = true;
        if (data_) {
            ++g_decodes;
            int w = 0, h = 0;
            // A picture whose bytes disagree with its recorded size is not drawn.
            if (!decodeJpeg(data_->data, data_->size, w, h, pixels_) || w != data_->width || h != data_->height)
                pixels_.clear();
        }
    }
    return pixels_;
}

}  // namespace kestu
