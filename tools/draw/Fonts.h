// Fonts come from Debian font packages, loaded by file path; text never
// falls back to whatever the system happens to have.
#pragma once

#include <QFont>
#include <QString>

namespace kdraw {

// Loads every font file the pictures may use; throws if one is missing.
void loadFonts();

// A font set up for identical output everywhere: no hinting, no subpixel
// antialiasing, no merging of glyphs from other fonts.
QFont makeFont(const QString& family, int pixelSize, bool bold, bool italic);

// Throws (with `where`) unless a real face of that family, weight and slant
// is loaded and holds a glyph for every character of `text`.
void checkFont(const QFont& font, const QString& text, const std::string& where);

}  // namespace kdraw
