/*
 * Registers a fixed list of font files with Qt, builds fonts with fixed rendering settings, and
 * rejects text that the loaded faces cannot show as asked. loadFonts() fills a shared set of
 * family names that checkFont() consults, so it has to run first, once the Qt GUI application
 * exists. makeFont() validates nothing: a wrong family or a missing face comes to light only in
 * checkFont().
 */
#include "Fonts.h"

#include <QFontDatabase>
#include <QRawFont>

#include <map>
#include <set>
#include <stdexcept>

namespace kdraw {

namespace {

const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Italic.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-BoldItalic.ttf",
    "/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSerif-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSerif-Italic.ttf",
    "/usr/share/fonts/truetype/noto/NotoSerif-BoldItalic.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDisplay-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDisplay-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDisplay-Italic.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDisplay-BoldItalic.ttf",
    "/usr/share/fonts/truetype/noto/NotoSerifDisplay-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSerifDisplay-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSerifDisplay-Italic.ttf",
    "/usr/share/fonts/truetype/noto/NotoSerifDisplay-BoldItalic.ttf",
    "/usr/share/fonts/truetype/paratype/PTS55F.ttf",  // PT Sans
    "/usr/share/fonts/truetype/paratype/PTS56F.ttf",
    "/usr/share/fonts/truetype/paratype/PTS75F.ttf",
    "/usr/share/fonts/truetype/paratype/PTS76F.ttf",
    "/usr/share/fonts/truetype/paratype/PTF55F.ttf",  // PT Serif
    "/usr/share/fonts/truetype/paratype/PTF56F.ttf",
    "/usr/share/fonts/truetype/paratype/PTF75F.ttf",
    "/usr/share/fonts/truetype/paratype/PTF76F.ttf",
    "/usr/share/fonts/truetype/paratype/PTN57F.ttf",  // PT Sans Narrow
    "/usr/share/fonts/truetype/paratype/PTN77F.ttf",
    "/usr/share/fonts/truetype/paratype/PTM55F.ttf",  // PT Mono
    "/usr/share/fonts/truetype/paratype/PTM75F.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
    "/usr/share/fonts/opentype/dancingscript/DancingScript-Regular.otf",
    "/usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf",
};

// One set for the whole process, built on first use; loadFonts() writes it and checkFont() reads
// it.
std::set<QString>& loadedFamilies() {
    static std::set<QString> f;
    return f;
}

}  // namespace

void loadFonts() {
    // A filled set doubles as the mark that loading is done, so repeated calls do not register the
    // files again.
    if (!loadedFamilies().empty()) return;
    for (const char* file : kFontFiles) {
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
        if (id < 0) throw std::runtime_error(std::string("cannot load font ") + file + " (is its Debian package installed?)");
        // The names are those Qt reports for the file, not file names, and a family passed to
        // makeFont() has to match one of them. Files of the same family collapse into one entry.
        for (const QString& fam : QFontDatabase::applicationFontFamilies(id)) loadedFamilies().insert(fam);
    }
}

QFont makeFont(const QString& family, int pixelSize, bool bold, bool italic) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setKerning(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without merging, a character the font lacks is not borrowed from another font, which is why
    // checkFont() tests each one.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoSubpixelAntialias | QFont::PreferAntialias));
    return f;
}

void checkFont(const QFont& font, const QString& text, const std::string& where) {
    // Tested before Qt resolves the font, since Qt quietly substitutes another family for an
    // unknown one.
    if (!loadedFamilies().count(font.family()))
        throw std::runtime_error(where + ": font '" + font.family().toStdString() + "' is not one of the loaded fonts");
    // The QFont only repeats what was asked for; the raw font is the face Qt actually picked.
    const QRawFont raw = QRawFont::fromFont(font);
    const bool bold = raw.weight() >= QFont::DemiBold;
    // Oblique counts as italic, as some listed families have only oblique faces.
    const bool italic = raw.style() != QFont::StyleNormal;
    // A mismatch fails in both directions: a regular face for a bold request, or a bold face for a
    // regular one.
    if (raw.familyName() != font.family() || bold != font.bold() || italic != font.italic())
        throw std::runtime_error(where + ": no " + (font.bold() ? "bold " : "") + (font.italic() ? "italic " : "") +
                                 "face of '" + font.family().toStdString() + "' is loaded");
    // Whole code points, so a character stored as a surrogate pair is looked up once, not as two
    // halves.
    for (const char32_t c : text.toUcs4()) {
        // Line and paragraph breaks steer the layout and need no glyph.
        if (c == '\n' || c == 0x2029 || c == 0x2028) continue;
        if (!raw.supportsCharacter(c)) {
            char buf[16];
            // At least four hex digits: 0xE9 gives U+00E9, 0x1F600 gives U+1F600.
            std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
            throw std::runtime_error(where + ": font '" + font.family().toStdString() + "' has no glyph for " + buf);
        }
    }
}

}  // namespace kdraw
