/*
 * Finds phrases by the program, screen and picture that show them, and by typed text. The place
 * lookups are plain walks in stored order. Text search rests on foldForSearch: the phrases are
 * folded once when a PhraseSearch is built, each query is folded the same way, and a hit is a
 * substring match. Folding decodes with next, maps each code point and writes it back with put.
 */
#include "runtime/core/Phrases.h"

#include <cstring>

namespace kestu {

const PhrasePlace* Phrase::firstPlace(std::string_view program) const {
    for (const PhrasePlace& p : places)
        if (program == p.program) return &p;
    return nullptr;
}

const PhraseScreen* PhraseBook::screen(std::string_view program, std::string_view cls) const {
    for (const PhraseScreen& s : screens)
        if (program == s.program && cls == s.screen) return &s;
    return nullptr;
}

const char* PhraseBook::sectionTitle(int section, std::string_view lang) const {
    for (const PhraseScreen& s : screens)
        if (s.section == section && lang == s.lang) return s.caption;
    return "";
}

// Only the phrase's first place in the program counts; without one, or when its screen is not in
// the book, the phrase's own section stands.
int PhraseBook::sectionIn(const Phrase& phrase, std::string_view program) const {
    if (const PhrasePlace* p = phrase.firstPlace(program))
        if (const PhraseScreen* s = screen(p->program, p->screen)) return s->section;
    return phrase.section;
}

std::vector<const Phrase*> PhraseBook::onPicture(std::string_view program, std::string_view cls,
                                                 std::string_view picture) const {
    std::vector<const Phrase*> out;
    for (const Phrase& ph : phrases)
        for (const PhrasePlace& p : ph.places)
            if (program == p.program && cls == p.screen && picture == p.picture) {
                out.push_back(&ph);
                // A phrase with several places on the same picture is listed once.
                break;
            }
    return out;
}

namespace {

// The next code point of UTF-8 text; a stray byte stands for itself.
char32_t next(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text is read as a single byte, so s[i + k] below stays
    // within the text.
    if (i + more >= s.size() + (more ? 0 : 1)) more = 0;
    char32_t cp = more == 3 ? c & 0x07 : more == 2 ? c & 0x0F : more == 1 ? c & 0x1F : c;
    for (int k = 1; k <= more; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += 1 + more;
    return cp;
}

void put(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || (c >= 0x2000 && c <= 0x200A);
}

// Uzbek is typed with whichever apostrophe the keyboard has.
bool isApostrophe(char32_t c) {
    return c == '\'' || c == '`' || c == 0xB4 || c == 0x2BB || c == 0x2BC || c == 0x2018 || c == 0x2019 ||
           c == 0x2032;
}

char32_t lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;           // А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;           // Ѐ..Џ
    return c;
}

}  // namespace

std::string foldForSearch(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool space = false;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = next(text, i);
        if (isSpace(c)) {
            // A run of spaces becomes one, written only before the next character, so leading and
            // trailing ones vanish.
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        c = lower(c);
        // Must follow lower: Ё (0x401) becomes 0x451 there and only then 0x435.
        if (c == 0x451) c = 0x435;  // ё → е
        if (isApostrophe(c)) c = '\'';
        put(out, c);
    }
    return out;
}

PhraseSearch::PhraseSearch(std::span<const Phrase> phrases) {
    folded_.reserve(phrases.size());
    // Folded text holds no newline, since folding treats it as a space, so no query can match
    // across two languages.
    for (const Phrase& p : phrases)
        folded_.push_back(foldForSearch(p.en) + '\n' + foldForSearch(p.ru) + '\n' + foldForSearch(p.uz));
}

std::vector<std::size_t> PhraseSearch::find(std::string_view query) const {
    const std::string q = foldForSearch(query);
    std::vector<std::size_t> out;
    // An empty or blank query finds every phrase; the results are positions in the span given to
    // the constructor.
    for (std::size_t i = 0; i < folded_.size(); ++i)
        if (q.empty() || folded_[i].find(q) != std::string::npos) out.push_back(i);
    return out;
}

}  // namespace kestu
