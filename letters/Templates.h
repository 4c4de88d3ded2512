// The kinds of letter the course teaches, each with a template laid out the
// way section 1 (letters) or section 10 (e-mails) shows, its parts to fill in
// marked as [placeholders].
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checker/Checker.h"

namespace kestu::letters {

struct LetterKind {
    std::string_view id;    // "enquiry", the --kind name
    checker::Kind check;    // which rules apply to it
    int section;            // the course section that teaches it
    checker::Texts title;   // its name for the learner
    std::string_view text;  // the template, UTF-8, lines ending in \n
};

std::span<const LetterKind> letterKinds();
const LetterKind* findLetterKind(std::string_view id);
// "enquiry, complaint, ..." for a usage line.
std::string letterKindNames();

// A [placeholder] in a text: byte offset and length, brackets included.
struct Placeholder {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string_view name(std::string_view text) const { return text.substr(offset + 1, length - 2); }
};

// Every [placeholder] on one line, in order. A bracket left open at the end
// of a line is no placeholder.
std::vector<Placeholder> placeholders(std::string_view text);

}  // namespace kestu::letters
