// A picture as it travels inside a program: compressed baseline JPEG bytes.
#pragma once

#include <cstddef>
#include <span>

namespace kestu {

struct EmbeddedPicture {
    const char* key;  // "menu/title", "lessons1/menu/Image19", ...
    const unsigned char* data;
    std::size_t size;
    int width, height;  // natural size
};

}  // namespace kestu
