#include "Blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kdraw {

void blur(QImage& img, double spread) {
    if (spread <= 0) return;
    const int r = std::max(1, int(std::lround((std::sqrt(4 * spread * spread + 1) - 1) / 2)));
    const int w = img.width(), h = img.height();
    const int d = 2 * r + 1;
    // Raw rows (scanLine() checks for sharing on every call), running sums
    // read past the edges as transparent, the rounded means from a table in
    // place of divisions, and columns summed a row at a time: the same pixels
    // as a plain box blur, many times faster.
    QRgb* const bits = reinterpret_cast<QRgb*>(img.bits());
    const qsizetype stride = img.bytesPerLine() / qsizetype(sizeof(QRgb));
    std::vector<uchar> mean(255 * d + 1);
    for (int sum = 0; sum <= 255 * d; ++sum) mean[sum] = uchar((sum + d / 2) / d);

    std::vector<QRgb> padded(w + 2 * r + 1, 0);
    QRgb* const line = padded.data() + r;
    auto across = [&] {
        for (int y = 0; y < h; ++y) {
            QRgb* const row = bits + y * stride;
            std::copy(row, row + w, line);
            int a = 0, rr = 0, g = 0, b = 0;
            for (int x = 0; x <= std::min(r, w - 1); ++x) {
                const QRgb c = line[x];
                a += qAlpha(c), rr += qRed(c), g += qGreen(c), b += qBlue(c);
            }
            for (int x = 0; x < w; ++x) {
                row[x] = qRgba(mean[rr], mean[g], mean[b], mean[a]);
                const QRgb out = line[x - r], in = x + r + 1 < w ? line[x + r + 1] : 0;
                a += qAlpha(in) - qAlpha(out), rr += qRed(in) - qRed(out);
                g += qGreen(in) - qGreen(out), b += qBlue(in) - qBlue(out);
            }
        }
    };
    // Down the columns: the rows already overwritten are kept, as they were,
    // in a ring of the last r + 1.
    std::vector<int> sa(w), sr(w), sg(w), sb(w);
    std::vector<QRgb> ring(std::size_t(r + 1) * w);
    auto down = [&] {
        std::fill(sa.begin(), sa.end(), 0), std::fill(sr.begin(), sr.end(), 0);
        std::fill(sg.begin(), sg.end(), 0), std::fill(sb.begin(), sb.end(), 0);
        auto add = [&](const QRgb* row, int sign) {
            for (int x = 0; x < w; ++x) {
                const QRgb c = row[x];
                sa[x] += sign * qAlpha(c), sr[x] += sign * qRed(c), sg[x] += sign * qGreen(c), sb[x] += sign * qBlue(c);
            }
        };
        for (int y = 0; y <= std::min(r, h - 1); ++y) add(bits + y * stride, 1);
        for (int y = 0; y < h; ++y) {
            QRgb* const row = bits + y * stride;
            std::copy(row, row + w, ring.begin() + std::size_t(y % (r + 1)) * w);
            for (int x = 0; x < w; ++x) row[x] = qRgba(mean[sr[x]], mean[sg[x]], mean[sb[x]], mean[sa[x]]);
            if (y - r >= 0) add(ring.data() + std::size_t((y - r) % (r + 1)) * w, -1);
            if (y + r + 1 < h) add(bits + (y + r + 1) * stride, 1);
        }
    };
    for (int k = 0; k < 3; ++k) {
        across();
        down();
    }
}

}  // namespace kdraw
