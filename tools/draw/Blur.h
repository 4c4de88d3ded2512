#pragma once

#include <QImage>

namespace kdraw {

// Three box blurs in each direction over a premultiplied ARGB32 image, read
// as transparent beyond its edges: close enough to a Gaussian of the given
// spread (in pixels), and exactly reproducible.
void blur(QImage& img, double spread);

}  // namespace kdraw
