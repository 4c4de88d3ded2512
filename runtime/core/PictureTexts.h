// The texts a picture shows, as the picture tool wrote them beside it.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/EmbeddedPicture.h"

namespace kestu {

struct TextBlock {
    std::string lang;  // "en", "ru", "uz"
    std::string text;  // its lines joined by "\n"
};

// In reading order; empty when the picture shows no text.
std::vector<TextBlock> pictureTexts(const EmbeddedPicture* picture);

// Every block's text, one line after another, as a learner would paste it.
std::string plainText(const std::vector<TextBlock>& blocks);

}  // namespace kestu
