// Reading what kestu-draw wrote: the manifest and the JPEGs it lists.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QString>

#include <turbojpeg.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace pictures {

namespace fs = std::filesystem;

// One place where a picture is shown. A picture may have several, and screens that share one are
// grouped into a family by the size rule.
struct Use {
    std::string screen, element;
    // In the pixels of its own screen. Subtracting the picture's anchor gives the shift that
    // carries anchor-screen boxes here: with the anchor at (100, 50) and a rect at (120, 50),
    // everything moves 20 to the right.
    QRectF rect;
};

struct Line {
    QString text;
    bool wrapped = false;  // the paragraph goes on on the next line only because this one is full
};

// The worst contrast of a text's words, or of a control, against what lies beneath.
struct Contrast {
    double ratio = 0;  // 0: not measured
    QString words, ink, beneath;
};

struct Text {
    QString text, lang, source, style;
    std::vector<std::pair<QString, QString>> spans;  // language, text
    int size = 0;
    // screenBox is measured on the anchor screen, so it needs that shift before it is compared on
    // another screen.
    QRectF box, screenBox;
    // The layout rules pass over a text with this set.
    bool ground = false;
    std::vector<Line> lines;
    Contrast contrast;
};

struct Shape {
    QString kind, style, source;
    QRectF extent;  // on the anchor screen: strokes, shadows and glows included
    // The edge rule looks only at shapes with `edge` set and without `bleed`; `control` puts a
    // shape under the contrast rule.
    bool edge = false, bleed = false, control = false;
    Contrast contrast;
};

struct Picture {
    std::string key, file, like;
    int width = 0, height = 0;
    QPointF anchor;  // where the picture's top-left corner lies on its screen
    bool placeholder = false;
    std::vector<Use> uses;
    std::vector<Text> texts;
    std::vector<Shape> shapes;

    bool usedOn(const std::string& screen) const {
        for (const Use& u : uses)
            if (u.screen == screen) return true;
        return false;
    }
};

struct Manifest {
    fs::path dir;
    // Keyed by Picture::key and sorted, so the rules report their faults in the same order on
    // every run.
    std::map<std::string, Picture> pictures;
    bool iconPlaceholder = false;
};

// Throws if the file cannot be opened; an empty file gives an empty vector. The stream buffer
// iterators copy raw bytes, where formatted reading would skip whitespace.
inline std::vector<unsigned char> readBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + p.string());
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The array holds x, y, width and height, not two corners: [10, 20, 30, 40] ends at x 40 and y 60.
// A missing value or element reads as 0.
inline QRectF rectOf(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    return {a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()};
}

// An absent object gives a ratio of 0, which means not measured, so the contrast rule skips it.
inline Contrast contrastOf(const QJsonValue& v) {
    const QJsonObject o = v.toObject();
    return {o["ratio"].toDouble(), o["words"].toString(), o["ink"].toString(), o["beneath"].toString()};
}

// A missing manifest.json throws from readBytes(), but text that does not parse becomes an empty
// object and yields a manifest with no pictures. Absent fields likewise take Qt's defaults: false,
// 0 or an empty string.
inline Manifest loadManifest(const fs::path& dir) {
    const auto bytes = readBytes(dir / "manifest.json");
    const QJsonObject root =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))).object();
    Manifest m;
    m.dir = dir;
    m.iconPlaceholder = root["iconPlaceholder"].toBool();
    for (const QJsonValue& pv : root["pictures"].toArray()) {
        const QJsonObject o = pv.toObject();
        Picture p;
        p.key = o["key"].toString().toStdString();
        p.file = o["file"].toString().toStdString();
        p.like = o["like"].toString().toStdString();
        p.width = o["width"].toInt();
        p.height = o["height"].toInt();
        p.placeholder = o["placeholder"].toBool();
        // Only the corner is kept; the size of the anchor's rect is not used.
        p.anchor = rectOf(o["anchor"].toObject()["rect"]).topLeft();
        for (const QJsonValue& uv : o["elements"].toArray()) {
            const QJsonObject u = uv.toObject();
            p.uses.push_back({u["screen"].toString().toStdString(), u["element"].toString().toStdString(), rectOf(u["rect"])});
        }
        for (const QJsonValue& tv : o["texts"].toArray()) {
            const QJsonObject t = tv.toObject();
            Text x;
            x.text = t["text"].toString();
            x.lang = t["lang"].toString();
            x.source = t["source"].toString();
            x.size = t["size"].toInt();
            x.box = rectOf(t["box"]);
            x.screenBox = rectOf(t["screenBox"]);
            x.ground = t["ground"].toBool();
            x.style = t["style"].toString();
            for (const QJsonValue& sv : t["spans"].toArray())
                x.spans.push_back({sv.toObject()["lang"].toString(), sv.toObject()["text"].toString()});
            for (const QJsonValue& lv : t["lines"].toArray())
                x.lines.push_back({lv.toObject()["text"].toString(), lv.toObject()["wrapped"].toBool()});
            x.contrast = contrastOf(t["contrast"]);
            p.texts.push_back(x);
        }
        for (const QJsonValue& sv : o["shapes"].toArray()) {
            const QJsonObject j = sv.toObject();
            Shape sh;
            sh.kind = j["kind"].toString();
            sh.style = j["style"].toString();
            sh.source = j["source"].toString();
            sh.extent = rectOf(j["extent"]);
            sh.edge = j["edge"].toBool();
            sh.bleed = j["bleed"].toBool();
            sh.control = j["control"].toBool();
            sh.contrast = contrastOf(j["contrast"]);
            p.shapes.push_back(sh);
        }
        // A later picture with the same key replaces the earlier one.
        m.pictures[p.key] = p;
    }
    return m;
}

// What the frame header of a JPEG says.
struct JpegHeader {
    bool baseline = false, progressive = false;
    int width = 0, height = 0, components = 0;
};

// Walks the marker segments up to the first frame header. Data that is no JPEG, or that ends or
// reaches the scan before such a header, gives the default result with both flags false and all
// sizes 0.
inline JpegHeader scanJpeg(const std::vector<unsigned char>& d) {
    JpegHeader h;
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return h;
    size_t i = 2;
    while (i + 4 <= d.size() && d[i] == 0xFF) {
        const unsigned char m = d[i + 1];
        // Big-endian, and it counts its own two bytes but not the two of the marker, hence the
        // step of 2 + len below. A segment at offset 2 with length 16 is followed by one at offset
        // 20.
        const size_t len = size_t(d[i + 2]) << 8 | d[i + 3];
        // C4, C8 and CC lie in the range of the frame markers but are not frame headers: Huffman
        // tables, a reserved code and arithmetic coding conditions.
        const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (sof && i + 10 <= d.size()) {
            // Only C0 is baseline. Other sequential frames, such as C1, leave both flags false.
            h.baseline = m == 0xC0;
            h.progressive = m == 0xC2 || m == 0xC6 || m == 0xCA || m == 0xCE;
            h.height = d[i + 5] << 8 | d[i + 6];
            h.width = d[i + 7] << 8 | d[i + 8];
            h.components = d[i + 9];
            return h;
        }
        // Compressed data follows the scan header, and it has no segment lengths to step over.
        if (m == 0xDA) break;
        i += 2 + len;
    }
    return h;
}

// RGB pixels, three bytes each, rows without padding.
struct Rgb {
    int width = 0, height = 0;
    std::vector<unsigned char> px;
    // Does no range check, so x and y must lie inside the picture. With a width of 10, pixel (3,
    // 2) starts at byte (2 * 10 + 3) * 3 = 69.
    const unsigned char* at(int x, int y) const { return &px[(size_t(y) * width + x) * 3]; }
};

inline Rgb decode(const std::vector<unsigned char>& d) {
    Rgb img;
    tjhandle tj = tjInitDecompress();
    int sub = 0, cs = 0;
    // The header is read first because the pixel buffer has to be sized before decoding into it.
    if (tjDecompressHeader3(tj, d.data(), d.size(), &img.width, &img.height, &sub, &cs) == 0) {
        img.px.resize(size_t(img.width) * img.height * 3);
        // The 0 after the width is the row pitch and means tightly packed rows, which Rgb::at()
        // relies on. Clearing the buffer on failure lets the one check below cover both calls.
        if (tjDecompress2(tj, d.data(), d.size(), img.px.data(), img.width, 0, img.height, TJPF_RGB, 0) != 0) img.px.clear();
    }
    // Released before the check that may throw, so the handle does not leak on bad data.
    tjDestroy(tj);
    if (img.px.empty()) throw std::runtime_error("cannot decode JPEG");
    return img;
}

}  // namespace pictures
