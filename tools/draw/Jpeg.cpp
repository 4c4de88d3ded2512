/*
 * Converts between QImage and JPEG bytes in memory, throwing with the library's own message when a
 * call fails.
 */
#include "Jpeg.h"

#include <turbojpeg.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace kdraw {

namespace {

// Ties the library handle to a scope, so that it is also released when an error is thrown.
struct Handle {
    tjhandle h;
    explicit Handle(tjhandle x) : h(x) {
        if (!h) throw std::runtime_error("libjpeg-turbo: cannot create a handle");
    }
    ~Handle() { tjDestroy(h); }
};

}  // namespace

std::vector<unsigned char> encodeJpeg(const QImage& image, int quality, bool halfChroma) {
    // Gives three bytes per pixel in the order TJPF_RGB expects; any alpha is dropped.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Handle tj(tjInitCompress());
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    // QImage pads rows to four bytes, so the real stride is passed: 5 pixels take 15 bytes but a
    // row is 16. The null buffer makes the library allocate one, released by tjFree().
    if (tjCompress2(tj.h, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(), TJPF_RGB, &buf, &size,
                    halfChroma ? TJSAMP_420 : TJSAMP_444, quality, TJFLAG_ACCURATEDCT) != 0)
        throw std::runtime_error(std::string("libjpeg-turbo: ") + tjGetErrorStr2(tj.h));
    std::vector<unsigned char> out(buf, buf + size);
    tjFree(buf);
    return out;
}

QImage decodeJpeg(const std::vector<unsigned char>& data) {
    Handle tj(tjInitDecompress());
    int w = 0, h = 0, sub = 0, cs = 0;
    // The header comes first, because its dimensions size the image that receives the pixels.
    if (tjDecompressHeader3(tj.h, data.data(), data.size(), &w, &h, &sub, &cs) != 0)
        throw std::runtime_error(std::string("libjpeg-turbo: ") + tjGetErrorStr2(tj.h));
    QImage img(w, h, QImage::Format_RGB888);
    if (tjDecompress2(tj.h, data.data(), data.size(), img.bits(), w, int(img.bytesPerLine()), h, TJPF_RGB,
                      TJFLAG_ACCURATEDCT) != 0)
        throw std::runtime_error(std::string("libjpeg-turbo: ") + tjGetErrorStr2(tj.h));
    return img;
}

}  // namespace kdraw
