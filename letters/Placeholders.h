// Moving between the [placeholders] a template or an inserted phrase leaves,
// and putting a phrase of the panel into the letter: what the window does
// with the keys, decided on the editor's text (UTF-16 units, as it counts).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "letters/Findings.h"

namespace kestu::letters {

// Every [placeholder] of the text, brackets included, as Templates'
// placeholders() finds them (one line each, the innermost bracket).
std::vector<TextSpan> placeholderSpans(std::u16string_view text);

// The placeholder the cursor at `from` is in or before: the first that ends
// after it, else (wrapping round) the first of the text. None without any.
std::optional<TextSpan> nextPlaceholder(std::u16string_view text, int from);
// The placeholder the cursor at `from` is in or after: the last that starts
// before it, else (wrapping round) the last of the text.
std::optional<TextSpan> previousPlaceholder(std::u16string_view text, int from);
// The placeholder holding position `at` (between its brackets or on one).
std::optional<TextSpan> placeholderAt(std::u16string_view text, int at);

// A phrase put into the letter: `remove` units from `at` give way to `text`;
// afterwards `select` (positions in the new text) is selected, or the
// cursor stands at its end when its length is 0.
struct Insertion {
    int at = 0;
    int remove = 0;
    std::u16string text;
    TextSpan select;
};

// Where and how a phrase goes in at the cursor (`selStart`..`selEnd`):
// - with `wholeLine`, in place of the line the cursor is on (a salutation
//   or close of the panel over the letter's own, placeholders and all);
// - over a selection, in its place;
// - on an empty line, as a paragraph of its own, with an empty line kept
//   between it and the text above and below, so that the parts stay apart;
// - within a line, at the cursor, a space on either side where a word touches.
// Its first placeholder ends up selected, to be typed over.
Insertion planInsertion(std::u16string_view text, int selStart, int selEnd, std::u16string_view phrase,
                        bool wholeLine = false);

}  // namespace kestu::letters
