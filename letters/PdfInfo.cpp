/*
 * Picks a title and a signer's name out of a letter's text, and appends such strings to a finished
 * PDF as its information dictionary. The two text readers parse the letter with checker::Document
 * and return plain strings, which setPdfInfo then writes in hex. It takes all it needs from the
 * PDF's last trailer before it appends anything, so a false return leaves the PDF as it was.
 */
#include "letters/PdfInfo.h"

#include <cstdio>
#include <optional>

#include "checker/Document.h"
#include "letters/Parts.h"

namespace kestu::letters {

namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") + 1 - first);
}

// A PDF text string: UTF-16BE with its byte order mark, in hex, so that any
// name (Cyrillic, Uzbek's ʻ) and any bracket or backslash go in unchanged.
std::string pdfText(const std::string& utf8) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "<FEFF";
    const auto unit = [&](unsigned u) {
        for (int shift = 12; shift >= 0; shift -= 4) out += hex[(u >> shift) & 15];
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // A stray or cut-off byte keeps these defaults: it becomes one U+FFFD and decoding goes on
        // at the next byte.
        unsigned cp = 0xFFFD;
        std::size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && i + 1 < utf8.size()) {
            // Ж is D0 96: 0x10 << 6 is 0x400, and 0x16 in the low bits makes 0x416, written as
            // "0416".
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            n = 2;
        } else if ((c >> 4) == 14 && i + 2 < utf8.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            n = 3;
        } else if ((c >> 3) == 30 && i + 3 < utf8.size()) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(utf8[i + 3]) & 0x3Fu);
            n = 4;
        }
        i += n;
        if (cp >= 0x10000) {
            // Above U+FFFF two units are needed. U+1F600 less 0x10000 is 0xF600, which gives D83D
            // and DE00.
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out + ">";
}

// The number after the last `key`, e.g. "/Size 12"; with no key, at the start.
std::optional<long long> numberAfter(std::string_view s, std::string_view key) {
    const auto at = key.empty() ? 0 : s.rfind(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t i = at + key.size();
    while (i < s.size() && (s[i] == ' ' || s[i] == '\r' || s[i] == '\n')) ++i;
    long long n = 0;
    const std::size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
    // No digit is a failure, not a zero, so a malformed trailer is refused by setPdfInfo.
    if (i == start) return std::nullopt;
    return n;
}

}  // namespace

std::string letterTitle(std::string_view text, checker::Kind kind, std::string_view kindName) {
    const checker::Document doc(text, kind);
    for (int i = 0; i < doc.lineCount(); ++i) {
        const std::string_view line = trim(doc.line(i));
        for (std::string_view key : {"subject:", "re:"}) {
            // Skips a bare "Re:" and also keeps line[k] below within the line.
            if (line.size() <= key.size()) continue;
            bool same = true;
            for (std::size_t k = 0; k < key.size(); ++k) {
                const char c = line[k];
                same = same && (c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) == key[k];
            }
            const std::string_view subject = trim(line.substr(key.size()));
            // A key with nothing after it does not end the search; a later line may still give the
            // title.
            if (same && !subject.empty()) return std::string(subject);
        }
    }
    if (kind == checker::Kind::Letter && doc.salutation().found())
        for (int i = doc.salutation().line + 1; i < doc.lineCount(); ++i) {
            const std::string_view line = trim(doc.line(i));
            if (line.empty()) continue;
            if (partOfLine(text, i, kind) == LetterPart::Subject) return std::string(line);
            // The first line with words after the salutation decides; text further down cannot
            // become the title.
            break;
        }
    return std::string(kindName);
}

std::string signedName(std::string_view text, checker::Kind kind) {
    const checker::Document doc(text, kind);
    if (!doc.close().found()) return {};
    for (int i = doc.close().line + 1; i < doc.lineCount(); ++i) {
        const std::string_view line = trim(doc.line(i));
        if (line.empty()) continue;
        if (line.find('[') != std::string_view::npos) return {};
        return std::string(line);
    }
    return {};
}

bool setPdfInfo(std::string& pdf, const std::string& title, const std::string& author, const std::string& creator) {
    // A PDF that was already updated has several trailers, and the last one is in force, hence
    // rfind.
    const auto trailerAt = pdf.rfind("trailer");
    const auto startAt = pdf.rfind("startxref");
    if (trailerAt == std::string::npos || startAt == std::string::npos || startAt < trailerAt) return false;
    const std::string_view trailer(pdf.data() + trailerAt, startAt - trailerAt);
    const auto size = numberAfter(trailer, "/Size");
    // "/Root 7 0 R": the catalogue's number and generation.
    std::optional<long long> root, generation;
    if (const auto at = trailer.rfind("/Root"); at != std::string_view::npos) {
        root = numberAfter(trailer.substr(at), "/Root");
        // Steps over "/Root" (5 characters), the spaces and the object number: in "/Root 7 0 R"
        // this stops after the 7, and the number read from there is the generation, 0.
        std::size_t i = at + 5;
        while (i < trailer.size() && (trailer[i] == ' ' || trailer[i] == '\r' || trailer[i] == '\n')) ++i;
        while (i < trailer.size() && trailer[i] >= '0' && trailer[i] <= '9') ++i;
        generation = numberAfter(trailer.substr(i), "");
    }
    const auto previous = numberAfter(std::string_view(pdf).substr(startAt), "startxref");
    if (!size || !root || !generation || !previous) return false;
    // From here on `trailer` must not be used: appending may move the buffer it looks into. The
    // numbers were copied out above.
    if (!pdf.ends_with("\n")) pdf += "\n";
    // /Size is one more than the highest object number, so it is the first free one: with /Size 12
    // the dictionary becomes object 12 and the new /Size is 13.
    const long long number = *size;
    // The byte offset for the table entry, so it is taken after the newline and before the object
    // is appended.
    const std::size_t objectAt = pdf.size();
    pdf += std::to_string(number) + " 0 obj\n<<\n/Title " + pdfText(title) + "\n/Author " + pdfText(author) +
           "\n/Creator " + pdfText(creator) + "\n/Producer " + pdfText(creator) + "\n>>\nendobj\n";
    const std::size_t xrefAt = pdf.size();
    char entry[32];
    // A table entry is exactly 20 bytes, line end included, since readers find entries by that
    // width.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", objectAt);
    pdf += "xref\n" + std::to_string(number) + " 1\n" + entry;
    // Readers start from this last trailer, so it repeats /Root, and /Prev leads them back to the
    // older table for the other objects.
    pdf += "trailer\n<<\n/Size " + std::to_string(number + 1) + "\n/Root " + std::to_string(*root) + " " +
           std::to_string(*generation) + " R\n/Info " + std::to_string(number) + " 0 R\n/Prev " +
           std::to_string(*previous) + "\n>>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
    return true;
}

}  // namespace kestu::letters
