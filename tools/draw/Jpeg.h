// Baseline colour JPEG through libjpeg-turbo.
#pragma once

#include <QImage>

#include <vector>

namespace kdraw {

// 4:4:4 and high quality keep small coloured text crisp.
std::vector<unsigned char> encodeJpeg(const QImage& image, int quality = 92);
QImage decodeJpeg(const std::vector<unsigned char>& data);

}  // namespace kdraw
