// Which part of a letter, e-mail or report a line is in, and which part a
// phrase of the course is written for: the panel shows the phrases of the
// part the cursor is in first.
#pragma once

#include <string>
#include <string_view>

#include "checker/Checker.h"

namespace kestu::letters {

enum class LetterPart {
    Heading,     // sender, date, inside address; a report's To/From block
    Subject,     // an e-mail's subject line, a letter's reference line
    Salutation,  // Dear ..., Hi ...
    Opening,     // the first paragraph: why you write
    Body,
    Closing,  // the last paragraph: what you expect next
    Close,    // Yours sincerely, and the signature under it
};

constexpr int kLetterPartCount = 7;

// A phrase as drawn, on one line: no-break spaces and drawn line breaks as
// spaces, each run of spaces as one, trimmed.
std::string oneLine(std::string_view s);

// The part's name for the learner.
const checker::Texts& partName(LetterPart part);

// The part that line `line` (0-based, '\n' between lines) of `text` is in.
LetterPart partOfLine(std::string_view text, int line, checker::Kind kind);

// The part a phrase of the course belongs to: a header field, salutation or
// close as the checker knows them, else the way section 2 and the letter
// sections group their sentences; Body for whatever none claims.
LetterPart phrasePart(std::string_view english);

}  // namespace kestu::letters
