#include "Output.h"

#include "Jpeg.h"
#include "Render.h"

#include <QBuffer>
#include <QStringList>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace kdraw {

namespace {

void writeFile(const fs::path& path, const void* data, size_t size) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(data), std::streamsize(size));
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

void writeText(const fs::path& path, const std::string& s) { writeFile(path, s.data(), s.size()); }

std::string baseName(const std::string& key) {
    std::string s = key;
    for (char& c : s)
        if (c == '/') c = '_';
    return s;
}

std::string fileName(const std::string& key) { return baseName(key) + ".jpg"; }

// The texts a picture shows, in reading order: one block per run of one
// language within a text item, "LANG<TAB>first line", further lines of the
// block starting with a TAB. Texts of a picture drawn beneath that fall
// outside this one are not its own.
std::string textsOf(const Rendered& r) {
    struct Block {
        std::string lang;
        QStringList lines;
    };
    std::string out;
    for (const TextRecord& t : r.texts) {
        if (!t.screenBox.intersects(QRectF(r.area))) continue;
        std::vector<std::pair<std::string, QString>> runs = t.spans;
        if (runs.empty()) runs.push_back({t.lang, t.text});
        std::vector<Block> blocks;
        bool lineOpen = false;  // the last line may go on in the next run
        for (const auto& [lang, text] : runs) {
            QString flat = text;
            flat.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            flat.replace(QLatin1Char('\t'), QLatin1Char(' '));
            const QStringList pieces = flat.split(QLatin1Char('\n'));
            for (int i = 0; i < pieces.size(); ++i) {
                if (i > 0) lineOpen = false;
                if (pieces[i].trimmed().isEmpty()) continue;
                if (blocks.empty() || blocks.back().lang != lang) {
                    blocks.push_back({lang, {}});
                    lineOpen = false;
                }
                if (lineOpen) blocks.back().lines.back() += pieces[i];
                else blocks.back().lines.append(pieces[i]);
                lineOpen = true;
            }
        }
        for (const Block& b : blocks) {
            std::string lang = b.lang;
            for (const QString& line : b.lines) {
                const QString s = line.trimmed();
                if (s.isEmpty()) continue;
                out += lang + "\t" + s.toStdString() + "\n";
                lang.clear();
            }
        }
    }
    return out;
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

struct Entry {
    std::string key, file, symbol;
    int width = 0, height = 0;
    std::vector<unsigned char> jpeg;
    std::string textFile, file2x;
    std::size_t textBytes = 0, bytes2x = 0;
};

// One picture at 1x and 2x: its files written, its entry and manifest record.
std::pair<Entry, QJsonObject> drawOne(Renderer& renderer, Renderer& renderer2x, const std::string& key,
                                      const KeyInfo& info, const std::string& symbol, const fs::path& out) {
    const Rendered& r = renderer.picture(key);
    Entry e{key, fileName(key), symbol, info.width, info.height, encodeJpeg(r.image), {}, {}, 0, 0};
    writeFile(out / "jpeg" / e.file, e.jpeg.data(), e.jpeg.size());
    e.textFile = baseName(key) + ".txt";
    const std::string plain = textsOf(r);
    e.textBytes = plain.size();
    writeText(out / "jpeg" / e.textFile, plain);
    // Twice the size for dense screens; more compression and half the
    // colour resolution keep the programs from growing fourfold, and
    // 2x pixels hide both.
    e.file2x = baseName(key) + "@2x.jpg";
    {
        const std::vector<unsigned char> jpeg2x = encodeJpeg(renderer2x.picture(key).image, 85, true);
        e.bytes2x = jpeg2x.size();
        writeFile(out / "jpeg" / e.file2x, jpeg2x.data(), jpeg2x.size());
    }

    QJsonObject pic;
    pic["key"] = QString::fromStdString(key);
    pic["file"] = QString::fromStdString("jpeg/" + e.file);
    pic["width"] = info.width;
    pic["height"] = info.height;
    pic["bytes"] = qint64(e.jpeg.size());
    pic["textFile"] = QString::fromStdString("jpeg/" + e.textFile);
    pic["file2x"] = QString::fromStdString("jpeg/" + e.file2x);
    pic["bytes2x"] = qint64(e.bytes2x);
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
    return {std::move(e), std::move(pic)};
}

}  // namespace

void writeProgram(const Sources& sources, const ProgramInfo& prog, const std::string& outDir, const std::string& onlyScreen) {
    const fs::path out(outDir);
    const std::string name = prog.table->name;
    fs::create_directories(out / "jpeg");

    std::vector<std::pair<const std::string*, const KeyInfo*>> todo;
    for (const auto& [key, info] : prog.keys) {
        if (!onlyScreen.empty()) {
            bool used = false;
            for (const Use& u : info.uses) used = used || onlyScreen == u.screen->cls;
            if (!used) continue;
        }
        todo.push_back({&key, &info});
    }

    // Pictures are drawn on every core, each thread with renderers of its
    // own (a backdrop shared by several pictures is drawn once per thread).
    // Every picture's bytes depend on its sources alone, and results are
    // gathered in key order, so the output is that of a single thread.
    std::vector<std::pair<Entry, QJsonObject>> drawn(todo.size());
    std::vector<std::exception_ptr> errors(todo.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        Renderer renderer(sources, prog);
        Renderer renderer2x(sources, prog, 2);
        for (std::size_t i; !failed && (i = next++) < todo.size();) {
            try {
                drawn[i] = drawOne(renderer, renderer2x, *todo[i].first, *todo[i].second,
                                   "kestu_" + name + "_pic_" + std::to_string(i), out);
            } catch (...) {
                errors[i] = std::current_exception();
                failed = true;  // every earlier picture is already taken and finishes
            }
        }
    };
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(todo.size(), 1));
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    // The first failing picture in key order, as one thread would have met it.
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);

    std::vector<Entry> entries;
    QJsonArray pictures;
    for (auto& [e, pic] : drawn) {
        entries.push_back(std::move(e));
        pictures.append(pic);
    }
    Renderer renderer(sources, prog);

    // Anything left from keys that no longer exist would only confuse.
    std::set<std::string> current;
    for (const Entry& e : entries) current.insert({e.file, e.textFile, e.file2x});
    for (const auto& f : fs::directory_iterator(out / "jpeg"))
        if ((f.path().extension() == ".jpg" || f.path().extension() == ".txt") &&
            !current.count(f.path().filename().string()))
            fs::remove(f.path());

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
        // Its texts, NUL-terminated, and its 2x drawing.
        s << "\t.globl " << e.symbol << "_texts\n\t.hidden " << e.symbol << "_texts\n\t.type " << e.symbol
          << "_texts, @object\n"
          << e.symbol << "_texts:\n\t.incbin " << quoted(fs::absolute(out / "jpeg" / e.textFile).string())
          << "\n\t.byte 0\n\t.size " << e.symbol << "_texts, " << e.textBytes + 1 << "\n"
          << "\t.balign 16\n\t.globl " << e.symbol << "_2x\n\t.hidden " << e.symbol << "_2x\n\t.type " << e.symbol
          << "_2x, @object\n"
          << e.symbol << "_2x:\n\t.incbin " << quoted(fs::absolute(out / "jpeg" / e.file2x).string()) << "\n\t.size "
          << e.symbol << "_2x, " << e.bytes2x << "\n";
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
    for (const Entry& e : entries)
        c << "extern const unsigned char " << e.symbol << "[], " << e.symbol << "_2x[];\nextern const char " << e.symbol
          << "_texts[];\n";
    c << "extern const unsigned char " << iconSym << "[];\n}\n\nnamespace kestu::" << name << " {\n\n"
      << "std::span<const EmbeddedPicture> pictures();\nstd::span<const unsigned char> iconPng();\n\n"
      << "namespace {\n\n// Sorted by key.\nconst EmbeddedPicture kPictures[] = {\n";
    for (const Entry& e : entries)
        c << "    {" << quoted(e.key) << ", " << e.symbol << ", " << e.jpeg.size() << ", " << e.width << ", " << e.height
          << ", " << e.symbol << "_texts, " << e.symbol << "_2x, " << e.bytes2x << "},\n";
    if (entries.empty()) c << "    {nullptr, nullptr, 0, 0, 0},\n";
    c << "};\n\n}  // namespace\n\n"
      << "std::span<const EmbeddedPicture> pictures() { return std::span(kPictures, " << entries.size() << "); }\n\n"
      << "std::span<const unsigned char> iconPng() { return {" << iconSym << ", " << png.size() << "}; }\n\n"
      << "}  // namespace kestu::" << name << "\n";
    writeText(out / "pictures.cpp", c.str());
}

}  // namespace kdraw
