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
    // The texts it shows, in reading order: one block per text item,
    // "LANG<TAB>line\n", further lines of a block starting with a TAB; UTF-8.
    const char* texts = nullptr;
    // The same picture drawn at twice the natural size, for dense screens.
    const unsigned char* data2x = nullptr;
    std::size_t size2x = 0;
};

}  // namespace kestu
