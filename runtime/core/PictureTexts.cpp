/*
 * Splits a picture's embedded text into language-tagged blocks, and joins such blocks back into
 * plain text without their tags.
 */
#include "runtime/core/PictureTexts.h"

#include <string_view>

namespace kestu {

std::vector<TextBlock> pictureTexts(const EmbeddedPicture* picture) {
    std::vector<TextBlock> blocks;
    if (!picture || !picture->texts) return blocks;
    std::string_view rest(picture->texts);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string_view text = line.substr(tab + 1);
        // "en\tHello" opens a block; a line that starts with a tab, as "\tthere", continues the
        // last block and gives "Hello\nthere". Before the first block there is nothing to
        // continue, so such a line is dropped.
        if (tab > 0) {
            blocks.push_back({std::string(line.substr(0, tab)), std::string(text)});
        } else if (!blocks.empty()) {
            blocks.back().text += '\n';
            blocks.back().text += text;
        }
    }
    return blocks;
}

std::string plainText(const std::vector<TextBlock>& blocks) {
    std::string out;
    for (const TextBlock& b : blocks) {
        if (!out.empty()) out += '\n';
        out += b.text;
    }
    return out;
}

}  // namespace kestu
