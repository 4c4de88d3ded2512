// The picture tool's blur against the plainest box blur: every pixel of every
// picture with a shadow depends on it being exact.
#include "tools/draw/Blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// One pixel at a time, bounds checked, divided: slow and obviously right.
void plainBlur(QImage& img, double spread) {
    if (spread <= 0) return;
    const int r = std::max(1, int(std::lround((std::sqrt(4 * spread * spread + 1) - 1) / 2)));
    const int d = 2 * r + 1;
    for (int k = 0; k < 3; ++k) {
        for (bool horizontal : {true, false}) {
            const QImage src = img.copy();
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    int sum[4] = {0, 0, 0, 0};
                    for (int i = -r; i <= r; ++i) {
                        const int sx = horizontal ? x + i : x, sy = horizontal ? y : y + i;
                        if (sx < 0 || sy < 0 || sx >= img.width() || sy >= img.height()) continue;
                        const QRgb c = reinterpret_cast<const QRgb*>(src.constScanLine(sy))[sx];
                        sum[0] += qRed(c), sum[1] += qGreen(c), sum[2] += qBlue(c), sum[3] += qAlpha(c);
                    }
                    reinterpret_cast<QRgb*>(img.scanLine(y))[x] = qRgba(
                        (sum[0] + d / 2) / d, (sum[1] + d / 2) / d, (sum[2] + d / 2) / d, (sum[3] + d / 2) / d);
                }
        }
    }
}

TEST(Blur, GivesExactlyThePlainBoxBlur) {
    std::mt19937 random(7);
    struct Case {
        int w, h;
        double spread;
    };
    // Sizes below, at and above the box, a single pixel, lines both ways.
    const Case cases[] = {{1, 1, 2}, {37, 1, 3}, {1, 29, 3}, {5, 4, 6}, {40, 30, 0.6}, {64, 48, 4.5}, {23, 57, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " spread " + std::to_string(c.spread));
        QImage img(c.w, c.h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // Premultiplied: no channel above alpha; some pixels clear.
                const int a = random() % 4 == 0 ? 0 : int(random() % 256);
                img.setPixel(x, y, qRgba(int(random() % (a + 1)), int(random() % (a + 1)), int(random() % (a + 1)), a));
            }
        QImage expected = img.copy();
        plainBlur(expected, c.spread);
        kdraw::blur(img, c.spread);
        EXPECT_EQ(img, expected);
    }
}

TEST(Blur, NoSpreadLeavesTheImage) {
    QImage img(8, 8, QImage::Format_ARGB32_Premultiplied);
    img.fill(qRgba(10, 20, 30, 40));
    img.setPixel(3, 3, qRgba(200, 0, 0, 255));
    const QImage before = img.copy();
    kdraw::blur(img, 0);
    EXPECT_EQ(img, before);
}

}  // namespace
