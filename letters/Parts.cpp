#include "letters/Parts.h"

#include <array>
#include <string>
#include <vector>

#include "checker/Document.h"

namespace kestu::letters {

namespace {

using checker::Texts;

constexpr std::array<Texts, kLetterPartCount> kPartNames{{
    {"the heading: addresses and date", "шапка: адреса и дата", "sarlavha qismi: manzillar va sana"},
    {"the subject line", "строка темы", "mavzu satri"},
    {"the salutation", "обращение", "murojaat"},
    {"the opening", "вступление", "kirish"},
    {"the body", "основная часть", "asosiy qism"},
    {"the closing", "заключение", "yakun"},
    {"the close and signature", "завершающая формула и подпись", "yakuniy ibora va imzo"},
}};

// How the course groups the sentences of a letter's text: the openings of
// section 2 and the letter sections, their closings, and the heads of section
// 9's report and of section 8's reminder. The first prefix that matches wins,
// so longer ones come before the shorter they start with. Header fields,
// salutations and closes are the checker's own words (checker/Vocabulary.h).
struct PhraseGroup {
    std::string_view prefix;  // compared case-blind, spaces folded
    LetterPart part;
};

constexpr PhraseGroup kPhraseGroups[] = {
    // Heads.
    {"report", LetterPart::Heading},
    {"invoice no", LetterPart::Subject},
    // Openings.
    {"thank you for your letter", LetterPart::Opening},
    {"thank you for your enquiry", LetterPart::Opening},
    {"thank you for your e-mail", LetterPart::Opening},
    {"thank you for your interest", LetterPart::Opening},
    {"thank you for visiting", LetterPart::Opening},
    {"thanks for your help", LetterPart::Closing},
    {"thanks in advance", LetterPart::Closing},
    {"thanks for", LetterPart::Opening},
    {"thank you for bringing", LetterPart::Opening},
    {"thank you for reporting", LetterPart::Opening},
    {"we were pleased to receive", LetterPart::Opening},
    {"thank you for considering", LetterPart::Closing},
    {"with reference to", LetterPart::Opening},
    {"further to", LetterPart::Opening},
    {"following", LetterPart::Opening},
    {"it was a pleasure", LetterPart::Opening},
    {"i am writing", LetterPart::Opening},
    {"we are writing", LetterPart::Opening},
    {"i'm writing", LetterPart::Opening},
    {"i’m writing", LetterPart::Opening},
    {"this report has been written", LetterPart::Opening},
    {"we appreciate your interest", LetterPart::Opening},
    // Closings.
    {"i look forward", LetterPart::Closing},
    {"we look forward", LetterPart::Closing},
    {"looking forward", LetterPart::Closing},
    {"if you have any questions", LetterPart::Closing},
    {"if you have any further questions", LetterPart::Closing},
    {"should you need", LetterPart::Closing},
    {"please do not hesitate", LetterPart::Closing},
    {"please don't hesitate", LetterPart::Closing},
    {"please don’t hesitate", LetterPart::Closing},
    {"i will be happy to answer", LetterPart::Closing},
    {"please let me know as soon as possible", LetterPart::Closing},
    {"please accept our apologies", LetterPart::Closing},
    {"once again", LetterPart::Closing},
    {"thank you in advance", LetterPart::Closing},
    {"thank you for your help", LetterPart::Closing},
    {"thank you for your cooperation", LetterPart::Closing},
    {"i would be grateful for your comments", LetterPart::Closing},
    {"we hope to", LetterPart::Closing},
    {"i hope to", LetterPart::Closing},
    {"hope to hear", LetterPart::Closing},
    // A greeting's wishes: the sentence before its close.
    {"best wishes for", LetterPart::Closing},
};

// Lower case ASCII, on one line (see oneLine).
std::string fold(std::string_view s) {
    std::string out = oneLine(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool blank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// A line that ends a sentence: a paragraph's, not an address's or a name's.
bool endsSentence(std::string_view line) {
    const std::size_t end = line.find_last_not_of(" \t\r");
    if (end == std::string_view::npos) return false;
    const char c = line[end];
    return c == '.' || c == '!' || c == '?' || c == ':';
}

bool headerField(std::string_view line) {
    return checker::headerFieldOf(line) != nullptr;
}

bool subjectField(std::string_view line) {
    const checker::HeaderField* field = checker::headerFieldOf(line);
    return field != nullptr && field->subject;
}

// A salutation's first word and a word after it: "Dear …", "Hi …".
bool opensSalutation(const std::string& folded) {
    const std::size_t space = folded.find(' ');
    if (space == std::string::npos) return false;
    const std::string_view first = std::string_view(folded).substr(0, space);
    const std::string_view rest = std::string_view(folded).substr(space + 1);
    return first == checker::kDear || checker::isGreeting(first, rest.substr(0, rest.find_first_of(" ,!")));
}

struct Block {
    int first, last;
};

}  // namespace

std::string oneLine(std::string_view s) {
    std::string out;
    bool space = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        bool isSpace = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        std::size_t skip = 0;
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) skip = 1;  // U+00A0
        if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(s[i + 2]) == 0xA8 || static_cast<unsigned char>(s[i + 2]) == 0xAF))
            skip = 2;  // U+2028, U+202F
        if (skip) isSpace = true;
        i += skip;
        if (isSpace) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += static_cast<char>(c);
    }
    return out;
}

const Texts& partName(LetterPart part) {
    return kPartNames[static_cast<std::size_t>(part)];
}

LetterPart phrasePart(std::string_view english) {
    if (const checker::HeaderField* field = checker::headerFieldOf(english))
        return field->subject ? LetterPart::Subject : LetterPart::Heading;
    const std::string f = fold(english);
    if (opensSalutation(f)) return LetterPart::Salutation;
    for (const PhraseGroup& g : kPhraseGroups)
        if (startsWith(f, g.prefix)) return g.part;
    if (checker::closeOnLine(english)) return LetterPart::Close;
    return LetterPart::Body;
}

LetterPart partOfLine(std::string_view text, int line, checker::Kind kind) {
    const checker::Document doc(text, kind);
    const int count = doc.lineCount();
    if (line < 0) line = 0;
    if (line >= count) line = count - 1;

    std::vector<Block> blocks;
    for (int i = 0; i < count; ++i) {
        if (blank(doc.line(i))) continue;
        if (blocks.empty() || blocks.back().last != i - 1)
            blocks.push_back({i, i});
        else
            blocks.back().last = i;
    }

    int salutation = doc.salutation().found() ? doc.salutation().line : -1;
    int close = doc.close().found() && doc.close().line > salutation ? doc.close().line : -1;
    // A close the checker does not know ("See you soon,", a report's name):
    // a short last block of no sentences after the text.
    if (close < 0 && blocks.size() > 1) {
        const Block& last = blocks.back();
        bool sentence = false;
        for (int i = last.first; i <= last.last; ++i) sentence = sentence || endsSentence(doc.line(i));
        if (last.first > salutation && last.last - last.first < 3 && !sentence) close = last.first;
    }

    // Where the paragraphs start: after the salutation, else after the
    // heading blocks (no sentences, or header fields).
    int textStart = salutation + 1;
    if (salutation < 0) {
        textStart = 0;
        for (const Block& b : blocks) {
            bool heading = true;
            for (int i = b.first; i <= b.last; ++i)
                heading = heading && (headerField(doc.line(i)) || !endsSentence(doc.line(i)));
            if (!heading || (close >= 0 && b.first >= close)) break;
            textStart = b.last + 1;
        }
    }

    if (close >= 0 && line >= close) return LetterPart::Close;
    if (line == salutation) return LetterPart::Salutation;
    if (line < textStart) return subjectField(doc.line(line)) ? LetterPart::Subject : LetterPart::Heading;

    // The paragraphs between the salutation (or heading) and the close. A
    // one-line block of no sentence straight after the salutation is a
    // reference line ("Invoice No. 2291").
    std::vector<Block> paragraphs;
    for (const Block& b : blocks)
        if (b.first >= textStart && (close < 0 || b.last < close)) paragraphs.push_back(b);
    if (salutation >= 0 && !paragraphs.empty() && paragraphs.front().first == paragraphs.front().last &&
        !endsSentence(doc.line(paragraphs.front().first))) {
        if (line <= paragraphs.front().last) return LetterPart::Subject;
        paragraphs.erase(paragraphs.begin());
    }
    if (paragraphs.empty()) return LetterPart::Opening;
    if (line <= paragraphs.front().last) return LetterPart::Opening;
    if (paragraphs.size() > 1 && line >= paragraphs.back().first) return LetterPart::Closing;
    return LetterPart::Body;
}

}  // namespace kestu::letters
