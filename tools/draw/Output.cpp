#include "Output.h"

#include "Jpeg.h"
#include "Render.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kdraw {

namespace {

void writeFile(const fs::path& path, const void* data, size_t size) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(data), std::streamsize(size));
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

void writeText(const fs::path& path, const std::string& s) { writeFile(path, s.data(), s.size()); }

std::string fileName(const std::string& key) {
    std::string s = key;
    for (char& c : s)
        if (c == '/') c = '_';
    return s + ".jpg";
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

uint32_t fnv1a(const std::vector<unsigned char>& d) {
    uint32_t h = 2166136261u;
    for (unsigned char c : d) h = (h ^ c) * 16777619u;
    return h;
}

QJsonArray rectJson(const QRectF& r) {
    return QJsonArray{std::round(r.x() * 100) / 100, std::round(r.y() * 100) / 100, std::round(r.width() * 100) / 100,
                      std::round(r.height() * 100) / 100};
}

}  // namespace

void writeProgram(const Sources& sources, const ProgramInfo& prog, const std::string& outDir, const std::string& onlyScreen) {
    const fs::path out(outDir);
    const std::string name = prog.table->name;
    fs::create_directories(out / "jpeg");
    Renderer renderer(sources, prog);

    struct Entry {
        std::string key, file, symbol;
        int width, height;
        std::vector<unsigned char> jpeg;
    };
    std::vector<Entry> entries;
    QJsonArray pictures;
    for (const auto& [key, info] : prog.keys) {
        if (!onlyScreen.empty()) {
            bool used = false;
            for (const Use& u : info.uses) used = used || onlyScreen == u.screen->cls;
            if (!used) continue;
        }
        const Rendered& r = renderer.picture(key);
        Entry e{key, fileName(key), "kestu_" + name + "_pic_" + std::to_string(entries.size()), info.width, info.height,
                encodeJpeg(r.image)};
        writeFile(out / "jpeg" / e.file, e.jpeg.data(), e.jpeg.size());

        QJsonObject pic;
        pic["key"] = QString::fromStdString(key);
        pic["file"] = QString::fromStdString("jpeg/" + e.file);
        pic["width"] = info.width;
        pic["height"] = info.height;
        pic["bytes"] = qint64(e.jpeg.size());
        pic["placeholder"] = r.placeholder;
        pic["ground"] = QString::fromStdString(r.ground);
        pic["like"] = QString::fromStdString(r.like);
        QJsonArray uses;
        for (const Use& u : info.uses) {
            QJsonObject o;
            o["screen"] = u.screen->cls;
            o["element"] = u.element->name;
            o["rect"] = rectJson(u.rect());
            o["alClient"] = u.element->alClient;
            uses.append(o);
        }
        pic["elements"] = uses;
        pic["anchor"] = QJsonObject{{"screen", r.screen->cls}, {"rect", rectJson(r.area)}};
        QJsonArray texts;
        for (const TextRecord& t : r.texts) {
            QJsonObject o;
            o["text"] = t.text;
            o["lang"] = QString::fromStdString(t.lang);
            QJsonArray spans;
            for (const auto& [lang, text] : t.spans)
                spans.append(QJsonObject{{"lang", QString::fromStdString(lang)}, {"text", text}});
            o["spans"] = spans;
            o["size"] = t.size;
            o["screenBox"] = rectJson(t.screenBox);
            o["box"] = rectJson(t.screenBox.translated(-r.area.topLeft()));
            o["style"] = QString::fromStdString(t.style);
            o["source"] = QString::fromStdString(fs::path(t.source).filename().string());
            o["ground"] = t.ground;
            QJsonArray lines;
            for (const TextLine& l : t.lines) lines.append(QJsonObject{{"text", l.text}, {"wrapped", l.wrapped}});
            o["lines"] = lines;
            if (t.contrast > 0)
                o["contrast"] = QJsonObject{{"ratio", std::round(t.contrast * 100) / 100}, {"words", t.contrastWords},
                                            {"ink", t.ink.name()}, {"beneath", t.beneath.name()}};
            texts.append(o);
        }
        pic["texts"] = texts;
        QJsonArray shapes;
        for (const ShapeRecord& sh : r.shapes) {
            QJsonObject o;
            o["kind"] = QString::fromStdString(sh.kind);
            o["style"] = QString::fromStdString(sh.style);
            o["source"] = QString::fromStdString(fs::path(sh.source).filename().string());
            o["extent"] = rectJson(sh.extent);
            o["edge"] = sh.edge;
            o["bleed"] = sh.bleed;
            o["control"] = sh.control;
            if (sh.contrast > 0)
                o["contrast"] = QJsonObject{{"ratio", std::round(sh.contrast * 100) / 100}, {"ink", sh.ink.name()},
                                            {"beneath", sh.beneath.name()}};
            shapes.append(o);
        }
        pic["shapes"] = shapes;
        pictures.append(pic);
        entries.push_back(std::move(e));
    }

    // Anything left from keys that no longer exist would only confuse.
    std::set<std::string> current;
    for (const Entry& e : entries) current.insert(e.file);
    for (const auto& f : fs::directory_iterator(out / "jpeg"))
        if (f.path().extension() == ".jpg" && !current.count(f.path().filename().string())) fs::remove(f.path());

    bool iconPlaceholder = false;
    const QImage icon = renderer.icon(&iconPlaceholder);
    QByteArray png;
    {
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        if (!icon.save(&buf, "PNG")) throw std::runtime_error("cannot encode the icon as PNG");
    }
    writeFile(out / "icon.png", png.constData(), size_t(png.size()));

    QJsonObject manifest;
    manifest["program"] = QString::fromStdString(name);
    manifest["pictures"] = pictures;
    manifest["iconPlaceholder"] = iconPlaceholder;
    if (!onlyScreen.empty()) manifest["screen"] = QString::fromStdString(onlyScreen);
    writeText(out / "manifest.json", QJsonDocument(manifest).toJson(QJsonDocument::Indented).toStdString());
    if (!onlyScreen.empty()) return;

    // Rewritten on every run: the JPEGs it pulls in may have changed even
    // when its own text has not.
    std::ostringstream s;
    s << "/* The pictures of " << name << ", drawn by kestu-draw. Generated; do not edit. */\n"
      << "\t.section .rodata\n";
    for (const Entry& e : entries) {
        s << "\n/* " << e.key << ": " << e.width << "x" << e.height << ", " << e.jpeg.size() << " bytes, fnv1a "
          << std::hex << fnv1a(e.jpeg) << std::dec << " */\n"
          << "\t.balign 16\n\t.globl " << e.symbol << "\n\t.hidden " << e.symbol << "\n\t.type " << e.symbol
          << ", @object\n"
          << e.symbol << ":\n\t.incbin " << quoted(fs::absolute(out / "jpeg" / e.file).string()) << "\n\t.size " << e.symbol
          << ", " << e.jpeg.size() << "\n";
    }
    const std::string iconSym = "kestu_" + name + "_icon";
    const std::vector<unsigned char> pngBytes(png.begin(), png.end());
    s << "\n/* icon.png: " << png.size() << " bytes, fnv1a " << std::hex << fnv1a(pngBytes) << std::dec << " */\n"
      << "\t.balign 16\n\t.globl " << iconSym << "\n\t.hidden " << iconSym << "\n\t.type " << iconSym << ", @object\n"
      << iconSym << ":\n\t.incbin " << quoted(fs::absolute(out / "icon.png").string()) << "\n\t.size " << iconSym << ", "
      << png.size() << "\n"
      << "\n\t.section .note.GNU-stack,\"\",@progbits\n";
    writeText(out / "pictures.S", s.str());

    std::ostringstream c;
    c << "// The pictures of " << name << ", drawn by kestu-draw. Generated; do not edit.\n"
      << "#include \"runtime/core/EmbeddedPicture.h\"\n\n#include <span>\n\nextern \"C\" {\n";
    for (const Entry& e : entries) c << "extern const unsigned char " << e.symbol << "[];\n";
    c << "extern const unsigned char " << iconSym << "[];\n}\n\nnamespace kestu::" << name << " {\n\n"
      << "std::span<const EmbeddedPicture> pictures();\nstd::span<const unsigned char> iconPng();\n\n"
      << "namespace {\n\n// Sorted by key.\nconst EmbeddedPicture kPictures[] = {\n";
    for (const Entry& e : entries)
        c << "    {" << quoted(e.key) << ", " << e.symbol << ", " << e.jpeg.size() << ", " << e.width << ", " << e.height
          << "},\n";
    if (entries.empty()) c << "    {nullptr, nullptr, 0, 0, 0},\n";
    c << "};\n\n}  // namespace\n\n"
      << "std::span<const EmbeddedPicture> pictures() { return std::span(kPictures, " << entries.size() << "); }\n\n"
      << "std::span<const unsigned char> iconPng() { return {" << iconSym << ", " << png.size() << "}; }\n\n"
      << "}  // namespace kestu::" << name << "\n";
    writeText(out / "pictures.cpp", c.str());
}

}  // namespace kdraw
