// Baseline colour JPEG through libjpeg-turbo.
#pragma once

#include <QImage>

#include <vector>

namespace kdraw {

// 4:4:4 and high quality keep small coloured text crisp; a 2x drawing may
// halve its colour resolution (halfChroma), which leaves it that of 1x.
std::vector<unsigned char> encodeJpeg(const QImage& image, int quality = 92, bool halfChroma = false);
QImage decodeJpeg(const std::vector<unsigned char>& data);

}  // namespace kdraw
