// kestu-phrases: the phrase table of the course, from assets/phrases/*.yaml
// and the texts of the pictures of both programs (their manifests).
//
//   kestu-phrases --phrases DIR --manifest lessons1=FILE --manifest lessons2=FILE --out FILE.cpp
//   kestu-phrases ... --check PROGRAM   what the translators still owe for a program
#include "Builder.h"

#include "lessons1/ProgramTable.h"
#include "lessons2/ProgramTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace kphrases;

namespace {

// Reads [x, y, width, height]. A missing or short array reads as zeros, and a rectangle without
// area intersects nothing, so a picture without an anchor loses all its texts, while a text
// without a box gets the empty Box that means unknown.
QRectF rectOf(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    return {a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble()};
}

// The text items each element shows, screens in creation order, elements
// bottom to top; a picture's texts are those that reach into its own area,
// as its texts file keeps them.
std::vector<TextItem> itemsOf(const kestu::ProgramTable& table, const std::string& manifest) {
    QFile f(QString::fromStdString(manifest));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + manifest);
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (doc.isNull()) throw std::runtime_error(manifest + ": " + err.errorString().toStdString());
    std::map<std::string, std::vector<std::pair<std::vector<Span>, Box>>> texts;
    for (const QJsonValue& pv : doc.object()["pictures"].toArray()) {
        const QJsonObject pic = pv.toObject();
        const QRectF area = rectOf(pic["anchor"].toObject()["rect"]);
        // Made even when the picture has no texts. Two pictures with the same key add to one list.
        auto& list = texts[pic["key"].toString().toStdString()];
        for (const QJsonValue& tv : pic["texts"].toArray()) {
            const QJsonObject t = tv.toObject();
            // The test is made in screen coordinates, while the Box stored below is in the
            // picture's own. Texts that only touch the edge of the area are dropped too.
            if (!rectOf(t["screenBox"]).intersects(area)) continue;
            std::vector<Span> spans;
            for (const QJsonValue& sv : t["spans"].toArray())
                spans.push_back({sv.toObject()["lang"].toString().toStdString(),
                                 sv.toObject()["text"].toString().toStdString()});
            // A text without a span list counts as one span in the text's own language.
            if (spans.empty()) spans.push_back({t["lang"].toString().toStdString(), t["text"].toString().toStdString()});
            // Whole pixels that hold the whole text.
            const QRect box = rectOf(t["box"]).toAlignedRect();
            // A box starting at x 10.4 and 5.2 wide ends at 15.6, so it is stored as x 10, width
            // 6.
            list.push_back({std::move(spans), Box{box.x(), box.y(), box.width(), box.height()}});
        }
    }
    std::vector<TextItem> items;
    for (const kestu::ScreenTable* s : table.screens)
        for (const kestu::ElementRow& e : s->elements) {
            // Elements whose picture has no entry in the manifest add nothing. A picture shared by
            // several elements gives its texts once for each of them.
            const auto it = texts.find(e.picture);
            if (it == texts.end()) continue;
            for (const auto& [spans, box] : it->second) items.push_back({table.name, s->cls, e.name, e.picture, spans, box});
        }
    return items;
}

int usage() {
    std::fprintf(stderr, "usage: kestu-phrases --phrases DIR --manifest lessons1=FILE --manifest lessons2=FILE "
                         "(--out FILE.cpp | --check lessons1|lessons2)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, out, check;
    std::map<std::string, std::string> manifests;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, so a lone last argument is an error.
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        // The manifest option splits at the first '=', so the path itself may contain more of
        // them. An option given twice keeps its last value.
        if (a == "--phrases") dir = v;
        else if (a == "--out") out = v;
        else if (a == "--check") check = v;
        else if (a == "--manifest" && v.find('=') != std::string::npos) manifests[v.substr(0, v.find('='))] = v.substr(v.find('=') + 1);
        else return usage();
    }
    // The two empty() results are equal when both or neither of --out and --check are given;
    // exactly one is wanted.
    if (dir.empty() || out.empty() == check.empty() || !manifests.count("lessons1") || !manifests.count("lessons2"))
        return usage();
    try {
        std::vector<std::string> files;
        for (const auto& f : fs::directory_iterator(dir))
            if (f.path().extension() == ".yaml") files.push_back(f.path().string());
        // Directory order is unspecified; sorting gives the entries the same order on each run and
        // machine.
        std::sort(files.begin(), files.end());
        std::vector<Entry> entries;
        for (const std::string& f : files) {
            auto e = readPhrases(f);
            entries.insert(entries.end(), e.begin(), e.end());
        }
        std::vector<TextItem> items = itemsOf(kestu::lessons1::kProgram, manifests["lessons1"]);
        const std::vector<TextItem> more = itemsOf(kestu::lessons2::kProgram, manifests["lessons2"]);
        items.insert(items.end(), more.begin(), more.end());
        const std::vector<ScreenInfo> screens = sectionScreens();
        const Built built = build(entries, items, screens);
        // All errors are printed before giving up, and they stop a --check as well as a write.
        for (const std::string& e : built.errors) std::fprintf(stderr, "kestu-phrases: %s\n", e.c_str());
        if (!built.errors.empty()) return 1;
        if (!check.empty()) {
            // The space after the program name makes the prefix match a whole word. Exit status 1
            // tells a calling script that something is owed, 0 that nothing is.
            int owed = 0;
            for (const std::string& m : built.missing)
                if (m.rfind(check + " ", 0) == 0) std::printf("%s\n", m.c_str()), ++owed;
            if (owed) std::printf("%d English lines or translations of %s still missing\n", owed, check.c_str());
            return owed ? 1 : 0;
        }
        std::ofstream f(out, std::ios::binary | std::ios::trunc);
        f << generate(built, screens);
        // A failed open leaves the stream failed and the output above does nothing, so this check
        // reports that case too.
        if (!f) throw std::runtime_error("cannot write " + out);
    } catch (const std::exception& e) {
        // Ends here for unreadable phrases or manifests and for a directory that cannot be listed.
        std::fprintf(stderr, "kestu-phrases: %s\n", e.what());
        return 1;
    }
    return 0;
}
