/*
 * Walks UTF-8 text one code point at a time and builds word splitting, key folding, trimming and
 * quoting on that walk. Forward scans call decode and add the length it reports; endNonSpace goes
 * backwards through decodeBefore. A malformed byte counts as U+FFFD of length 1, so each step
 * moves at least one byte and the loops end. editDistance stands apart and compares plain bytes.
 */
#include "checker/Text.h"

#include <algorithm>

namespace kestu::checker::text {

// Reads s[i] unchecked, so i must be below s.size().
char32_t decode(std::string_view s, std::size_t i, std::size_t& length) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    length = 1;
    if (c < 0x80) return c;
    std::size_t n;
    char32_t cp;
    char32_t min;
    // C0 and C1 could only begin overlong forms, and leads above F4 would pass U+10FFFF, so both
    // end as U+FFFD.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0xFFFD;
    }
    if (i + n > s.size()) return 0xFFFD;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0xFFFD;
        // Each continuation byte adds six bits: E2 80 99 goes 0x2, 0x80, 0x2019.
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Catches what the lead byte alone cannot: E0 80 80 gives 0, below the three-byte minimum
    // 0x800, and ED A0 80 gives the surrogate 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    length = n;
    return cp;
}

char32_t decodeBefore(std::string_view s, std::size_t i, std::size_t& length) {
    std::size_t start = i - 1;
    // A sequence is at most four bytes; step back over continuation bytes.
    while (start > 0 && i - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    std::size_t n;
    const char32_t c = decode(s, start, n);
    // The sequence must end exactly at i. For 'a' and a stray 80 with i = 2, the scan lands on
    // 'a', which ends at 1, so the stray byte is reported alone.
    if (start + n == i) {
        length = n;
        return c;
    }
    length = 1;
    return 0xFFFD;
}

int codePoints(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len;
        decode(s, i, len);
        i += len;
        ++n;
    }
    return n;
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isLetter(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    if (c < 0xC0) return false;
    if (c == 0xD7 || c == 0xF7) return false;
    return c <= 0x024F || c == 0x02BB || (c >= 0x0370 && c <= 0x052F);
}

bool isApostrophe(char32_t c) { return c == '\'' || c == 0x2019 || c == 0x02BC; }

std::vector<Word> words(std::string_view line) {
    std::vector<Word> out;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t len;
        char32_t c = decode(line, i, len);
        if (!isLetter(c)) {
            i += len;
            continue;
        }
        Word w{i, i + len};
        i += len;
        while (i < line.size()) {
            c = decode(line, i, len);
            if (isLetter(c)) {
                i += len;
            } else if (isApostrophe(c) && i + len < line.size()) {
                std::size_t next;
                // An apostrophe joins only when a letter follows: "don't" is one word, bytes 0 to
                // 5, while "dogs'" ends at 4 and the outer loop skips the mark.
                if (!isLetter(decode(line, i + len, next))) break;
                i += len + next;
            } else {
                break;
            }
            w.end = i;
        }
        out.push_back(w);
    }
    return out;
}

std::string key(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len;
        const char32_t c = decode(s, i, len);
        if (isApostrophe(c)) {
            out += '\'';
        } else if (c >= 'A' && c <= 'Z') {
            // Only ASCII capitals are folded; others, such as É, keep their bytes.
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out.append(s.substr(i, len));
        }
        i += len;
    }
    return out;
}

std::string quoted(std::string_view s) {
    std::string out;
    bool space = false;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len;
        const char32_t c = decode(s, i, len);
        if (isSpace(c)) {
            space = true;
        } else {
            // A pending space is written only before more text, which drops trailing runs; the
            // empty check drops leading ones.
            if (space && !out.empty()) out += ' ';
            space = false;
            out.append(s.substr(i, len));
        }
        i += len;
    }
    return out;
}

std::size_t firstNonSpace(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t len;
        if (!isSpace(decode(line, i, len))) break;
        i += len;
    }
    return i;
}

// An all-space line gives 0 here but line.size() from firstNonSpace, so compare the two before
// subtracting.
std::size_t endNonSpace(std::string_view line) {
    std::size_t i = line.size();
    while (i > 0) {
        std::size_t len;
        if (!isSpace(decodeBefore(line, i, len))) break;
        i -= len;
    }
    return i;
}

int editDistance(std::string_view a, std::string_view b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Swapped neighbours cost one edit: "ab" against "ba" takes d[0][0] + 1 = 1 instead of
            // two substitutions.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

}  // namespace kestu::checker::text
