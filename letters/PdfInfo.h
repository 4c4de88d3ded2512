// What a letter's PDF says about itself: its title and its author.
#pragma once

#include <string>
#include <string_view>

namespace kestu::letters {

// The letter's title: what its "Subject:" line says, or else its first line
// with words on it.
std::string letterTitle(std::string_view text);

// Gives a finished PDF a new document information dictionary (title, author,
// creator, all UTF-8) by an incremental update appended to it, the way PDF
// editors do: the bytes already written stay as they are. False when `pdf`
// does not end as a PDF with a cross-reference table does.
bool setPdfInfo(std::string& pdf, const std::string& title, const std::string& author, const std::string& creator);

}  // namespace kestu::letters
