// The phrase table: the translators' entries (assets/phrases/*.yaml) joined
// with the English lines the pictures of both programs draw.
#pragma once

#include <string>
#include <vector>

namespace kphrases {

struct Span {
    std::string lang, text;
};

// Where a text lies in its picture, in the picture's pixels; empty when unknown.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    Box united(const Box& o) const;
};

// One text item of a picture, as one element of a screen shows it.
struct TextItem {
    std::string program, screen, element, picture;
    std::vector<Span> spans;
    Box box{};
};

// A paragraph (between "\n" and U+2028 breaks) whose letters are all
// English, with the paragraph after it when a U+2028 leads there and it is
// not English: the translation the picture draws beside it.
struct EnglishLine {
    std::string en;         // as drawn
    std::string drawn;      // "" when none
    std::string drawnLang;  // its language
};
std::vector<EnglishLine> englishLines(const std::vector<Span>& spans);

// Runs of spaces, no-break spaces, line breaks and separators as one space, trimmed.
std::string squeezeSpaces(const std::string& text);

struct Word {
    std::string en, ru, uz;
};

struct Entry {
    std::string en, ru, uz, noteRu, noteUz;
    std::vector<Word> words;
    std::string origin;  // file:line
};

// Reads one phrases file; throws std::runtime_error naming file and line.
std::vector<Entry> readPhrases(const std::string& path);

// A section screen: its section and language, from the program's registry.
struct ScreenInfo {
    std::string program, screen, lang, caption;
    int section = 0;
};
std::vector<ScreenInfo> sectionScreens();

struct Place {
    std::string program, screen, element, picture;
    Box box{};  // every text item there that draws the phrase
};

struct Built {
    struct Phrase {
        Entry entry;  // with drawn translations and notes filled in
        int section = 0;
        std::vector<Place> places;
    };
    std::vector<Phrase> phrases;
    std::vector<std::string> errors;  // the build stops on any
    // What the translators still owe: English lines of section screens
    // without an entry, entries without a translation; each starts with the
    // program ("lessons2 ...") of the line or of the entry's first place.
    std::vector<std::string> missing;
};

// Items of the main menu (TForm1) are left out; screens not in `screens`
// too. Errors: an entry drawn nowhere, the same English twice.
Built build(const std::vector<Entry>& entries, const std::vector<TextItem>& items,
            const std::vector<ScreenInfo>& screens);

// C++ source defining kestu::coursePhrases().
std::string generate(const Built& built, const std::vector<ScreenInfo>& screens);

}  // namespace kphrases
