#include "Builder.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace kphrases {

namespace {

struct Char {
    char32_t cp;
    std::string bytes;
    const std::string* lang;
};

std::vector<Char> decode(const std::string& s, const std::string* lang) {
    std::vector<Char> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + n > s.size()) n = 1;
        char32_t cp = n == 4 ? c & 0x07 : n == 3 ? c & 0x0F : n == 2 ? c & 0x1F : c;
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({cp, s.substr(i, n), lang});
        i += n;
    }
    return out;
}

bool isLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x2B0 && c <= 0x2FF) || (c >= 0x400 && c <= 0x4FF);
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || (c >= 0x2000 && c <= 0x200A);
}

using Paragraph = std::vector<Char>;

std::string textOf(const Paragraph& p) {
    std::string s;
    for (const Char& c : p) s += c.bytes;
    return s;
}

// The languages of a paragraph's letters; empty when it has none.
std::set<std::string> letterLangs(const Paragraph& p) {
    std::set<std::string> langs;
    for (const Char& c : p)
        if (isLetter(c.cp)) langs.insert(*c.lang);
    return langs;
}

std::string str(const YAML::Node& n, const std::string& what, const std::string& file) {
    if (!n.IsScalar())
        throw std::runtime_error(file + ":" + std::to_string(n.Mark().line + 1) + ": " + what + " must be a string");
    return n.as<std::string>();
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

std::string squeezeSpaces(const std::string& text) {
    std::string out;
    bool space = false;
    const std::string none;
    for (const Char& c : decode(text, &none)) {
        if (isSpace(c.cp)) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c.bytes;
    }
    return out;
}

// A list's bullet is drawing, not English a learner would copy.
std::string withoutBullet(std::string line) {
    static const std::string bullet = "\u2022 ";
    if (line.compare(0, bullet.size(), bullet) == 0) line.erase(0, bullet.size());
    return line;
}

std::vector<EnglishLine> englishLines(const std::vector<Span>& spans) {
    std::vector<Paragraph> paras(1);
    std::vector<bool> lineSeparated;  // the break after paragraph i is U+2028
    for (const Span& sp : spans)
        for (Char& c : decode(sp.text, &sp.lang)) {
            if (c.cp == '\n' || c.cp == 0x2028 || c.cp == 0x2029) {
                lineSeparated.push_back(c.cp == 0x2028);
                paras.emplace_back();
            } else {
                paras.back().push_back(std::move(c));
            }
        }
    lineSeparated.push_back(false);
    std::vector<EnglishLine> out;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const auto langs = letterLangs(paras[i]);
        if (langs != std::set<std::string>{"en"}) continue;
        EnglishLine line{withoutBullet(squeezeSpaces(textOf(paras[i]))), {}, {}};
        if (lineSeparated[i] && i + 1 < paras.size()) {
            auto next = letterLangs(paras[i + 1]);
            next.erase("en");
            if (!next.empty()) {
                line.drawn = squeezeSpaces(textOf(paras[i + 1]));
                line.drawnLang = next.count("ru") ? "ru" : *next.begin();
            }
        }
        out.push_back(std::move(line));
    }
    return out;
}

std::vector<Entry> readPhrases(const std::string& path) {
    YAML::Node root;
    try {
        root = YAML::LoadFile(path);
    } catch (const YAML::Exception& e) {
        throw std::runtime_error(path + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    std::vector<Entry> out;
    if (!root || root.IsNull()) return out;
    const YAML::Node list = root["phrases"];
    if (!root.IsMap() || !list || !(list.IsSequence() || list.IsNull()))
        throw std::runtime_error(path + ":1: a phrases file holds one key, 'phrases:', a list");
    for (const YAML::Node& n : list) {
        const std::string at = path + ":" + std::to_string(n.Mark().line + 1);
        if (!n.IsMap() || !n["en"]) throw std::runtime_error(at + ": an entry needs 'en'");
        Entry e;
        e.origin = at;
        for (const auto& kv : n) {
            const std::string key = kv.first.as<std::string>();
            const YAML::Node& v = kv.second;
            if (key == "en") e.en = str(v, "en", path);
            else if (key == "ru") e.ru = str(v, "ru", path);
            else if (key == "uz") e.uz = str(v, "uz", path);
            else if (key == "note") {
                if (!v.IsMap()) throw std::runtime_error(at + ": 'note' holds 'ru' and 'uz'");
                if (v["ru"]) e.noteRu = str(v["ru"], "note ru", path);
                if (v["uz"]) e.noteUz = str(v["uz"], "note uz", path);
            } else if (key == "words") {
                if (!v.IsSequence()) throw std::runtime_error(at + ": 'words' is a list of {en, ru, uz}");
                for (const YAML::Node& w : v) {
                    if (!w.IsMap() || !w["en"] || !w["ru"] || !w["uz"])
                        throw std::runtime_error(path + ":" + std::to_string(w.Mark().line + 1) +
                                                 ": a word needs en, ru and uz");
                    e.words.push_back({str(w["en"], "en", path), str(w["ru"], "ru", path), str(w["uz"], "uz", path)});
                }
            } else {
                throw std::runtime_error(at + ": unknown key '" + key + "'");
            }
        }
        if (squeezeSpaces(e.en).empty()) throw std::runtime_error(at + ": 'en' is empty");
        out.push_back(std::move(e));
    }
    return out;
}

Box Box::united(const Box& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    const int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(x + w, o.x + o.w) - l, std::max(y + h, o.y + o.h) - t};
}

Built build(const std::vector<Entry>& entries, const std::vector<TextItem>& items,
            const std::vector<ScreenInfo>& screens) {
    auto screenOf = [&](const std::string& program, const std::string& cls) -> const ScreenInfo* {
        for (const ScreenInfo& s : screens)
            if (s.program == program && s.screen == cls) return &s;
        return nullptr;
    };
    struct Drawn {
        std::vector<Place> places;
        std::map<std::string, std::string> translation;  // by language, the first drawn
        int section = 0;
    };
    std::map<std::string, Drawn> lines;
    std::vector<std::string> lineOrder;
    for (const TextItem& item : items) {
        const ScreenInfo* screen = screenOf(item.program, item.screen);
        if (!screen) continue;
        for (const EnglishLine& l : englishLines(item.spans)) {
            auto [it, fresh] = lines.try_emplace(l.en);
            Drawn& d = it->second;
            if (fresh) {
                lineOrder.push_back(l.en);
                d.section = screen->section;
            }
            const Place p{item.program, item.screen, item.element, item.picture, item.box};
            const auto same = std::find_if(d.places.begin(), d.places.end(), [&](const Place& q) {
                return q.program == p.program && q.screen == p.screen && q.element == p.element &&
                       q.picture == p.picture;
            });
            if (same == d.places.end()) d.places.push_back(p);
            else same->box = same->box.united(p.box);
            if (!l.drawn.empty()) d.translation.try_emplace(l.drawnLang, l.drawn);
        }
    }

    Built out;
    std::map<std::string, std::string> seen;  // key -> origin
    std::set<std::string> covered;
    for (const Entry& e : entries) {
        const std::string key = squeezeSpaces(e.en);
        if (auto [it, fresh] = seen.try_emplace(key, e.origin); !fresh) {
            out.errors.push_back(e.origin + ": " + quoted(key) + " is already an entry at " + it->second);
            continue;
        }
        const auto found = lines.find(key);
        if (found == lines.end()) {
            out.errors.push_back(e.origin + ": " + quoted(key) + " is drawn on no section screen");
            continue;
        }
        covered.insert(key);
        const Drawn& d = found->second;
        Built::Phrase ph{e, d.section, d.places};
        // A translation the picture draws is the translation, unless the
        // entry gives one: then the drawn text is a usage note.
        auto apply = [&](const std::string& lang, std::string& translation, std::string& note) {
            const auto t = d.translation.find(lang);
            if (t == d.translation.end()) return;
            if (translation.empty()) translation = t->second;
            else note = note.empty() ? t->second : t->second + "\n" + note;
        };
        apply("ru", ph.entry.ru, ph.entry.noteRu);
        apply("uz", ph.entry.uz, ph.entry.noteUz);
        const std::string program = d.places.front().program + " ";
        if (ph.entry.ru.empty()) out.missing.push_back(program + e.origin + ": " + quoted(key) + " has no Russian translation");
        if (ph.entry.uz.empty()) out.missing.push_back(program + e.origin + ": " + quoted(key) + " has no Uzbek translation");
        out.phrases.push_back(std::move(ph));
    }
    std::stable_sort(out.phrases.begin(), out.phrases.end(),
                     [](const Built::Phrase& a, const Built::Phrase& b) { return a.section < b.section; });
    for (const std::string& key : lineOrder)
        if (!covered.count(key)) {
            const Place& p = lines[key].places.front();
            out.missing.push_back(p.program + " " + p.screen + " " + p.element + " (" + p.picture + "): " + quoted(key) +
                                  " has no entry");
        }
    return out;
}

namespace {

std::string lit(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::string generate(const Built& built, const std::vector<ScreenInfo>& screens) {
    std::ostringstream c;
    c << "// The course's phrasebook, made by kestu-phrases from assets/phrases and the\n"
         "// pictures of both programs. Generated; do not edit.\n"
         "#include \"runtime/core/Phrases.h\"\n\nnamespace kestu {\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < built.phrases.size(); ++i) {
        const auto& p = built.phrases[i];
        if (!p.entry.words.empty()) {
            c << "const PhraseWord kWords" << i << "[] = {\n";
            for (const Word& w : p.entry.words) c << "    {" << lit(w.en) << ", " << lit(w.ru) << ", " << lit(w.uz) << "},\n";
            c << "};\n";
        }
        c << "const PhrasePlace kPlaces" << i << "[] = {\n";
        for (const Place& pl : p.places)
            c << "    {" << lit(pl.program) << ", " << lit(pl.screen) << ", " << lit(pl.element) << ", " << lit(pl.picture)
              << ", {" << pl.box.x << ", " << pl.box.y << ", " << pl.box.w << ", " << pl.box.h << "}},\n";
        c << "};\n";
    }
    c << "\nconst Phrase kPhrases[] = {\n";
    for (std::size_t i = 0; i < built.phrases.size(); ++i) {
        const Entry& e = built.phrases[i].entry;
        c << "    {" << lit(e.en) << ",\n     " << lit(e.ru) << ",\n     " << lit(e.uz) << ",\n     " << lit(e.noteRu)
          << ",\n     " << lit(e.noteUz) << ",\n     " << built.phrases[i].section << ", "
          << (e.words.empty() ? std::string("{}") : "kWords" + std::to_string(i)) << ", kPlaces" << i << "},\n";
    }
    if (built.phrases.empty()) c << "    {\"\", \"\", \"\", \"\", \"\", 0, {}, {}},\n";
    c << "};\n\nconst PhraseScreen kScreens[] = {\n";
    for (const ScreenInfo& s : screens)
        c << "    {" << lit(s.program) << ", " << lit(s.screen) << ", " << s.section << ", " << lit(s.lang) << ", "
          << lit(s.caption) << "},\n";
    if (screens.empty()) c << "    {\"\", \"\", 0, \"\", \"\"},\n";
    c << "};\n\n}  // namespace\n\nPhraseBook coursePhrases() {\n    return {std::span<const Phrase>(kPhrases, "
      << built.phrases.size() << "), std::span<const PhraseScreen>(kScreens, " << screens.size() << ")};\n}\n\n"
      << "}  // namespace kestu\n";
    return c.str();
}

}  // namespace kphrases
