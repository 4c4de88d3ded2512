// A letter's form on disk apart from its text: the byte order mark and the
// line ending. The editor works on text with "\n" only; a save puts the
// file's own form back, so that a learner's CRLF file stays CRLF.
#pragma once

#include <string>
#include <string_view>

namespace kestu::letters {

enum class LineEnding { LF, CRLF, CR };

struct TextForm {
    bool bom = false;
    LineEnding ending = LineEnding::LF;
    bool operator==(const TextForm&) const = default;
};

// The form of a file's bytes: its byte order mark, and the line ending most
// of its lines use (the first one on a tie; LF for a file of one line).
TextForm formOf(std::string_view bytes);

// The text for the editor: no byte order mark, every CRLF and lone CR a "\n".
// Anything else (U+2028 included) stays as it is.
std::string toEditorText(std::string_view bytes);

// The bytes for the file: each "\n" in the form's ending, the mark in front.
std::string applyForm(std::string_view text, const TextForm& form);

// The short names a copy's header and a status line use: "lf", "crlf", "cr".
std::string_view endingName(LineEnding ending);

}  // namespace kestu::letters
