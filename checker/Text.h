// UTF-8 and word scanning for the rules: everything works on byte offsets
// into one line, and turns into code-point columns only when reported.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::checker::text {

// The code point starting at byte i and its length in bytes; a byte that does
// not start a valid sequence decodes as U+FFFD of length 1.
char32_t decode(std::string_view s, std::size_t i, std::size_t& length);
// The code point ending just before byte i (i > 0).
char32_t decodeBefore(std::string_view s, std::size_t i, std::size_t& length);

int codePoints(std::string_view s);

bool isSpace(char32_t c);       // includes no-break and thin spaces
bool isLetter(char32_t c);      // Latin, Cyrillic, Greek, and the Uzbek ʻ
bool isApostrophe(char32_t c);  // ' ’ ʼ: learners type any of them
inline bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
inline bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool isLower(char c) { return c >= 'a' && c <= 'z'; }

// A word: letters, with an apostrophe inside joining them ("don't", "O'Connor").
struct Word {
    std::size_t begin = 0, end = 0;  // bytes in the line
};
std::vector<Word> words(std::string_view line);

// Lower-case ASCII with every apostrophe as ', for comparing with word lists.
std::string key(std::string_view s);
// The key of a word of a line.
inline std::string key(std::string_view line, const Word& w) { return key(line.substr(w.begin, w.end - w.begin)); }

// Runs of spaces (any kind) as one ASCII space, trimmed: for quoting the
// learner's words inside a message.
std::string quoted(std::string_view s);

// Start and end of the line without surrounding spaces.
std::size_t firstNonSpace(std::string_view line);
std::size_t endNonSpace(std::string_view line);

// Optimal string alignment distance, for spotting misspelt closes.
int editDistance(std::string_view a, std::string_view b);

}  // namespace kestu::checker::text
