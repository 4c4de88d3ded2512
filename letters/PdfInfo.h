// What a letter's PDF says about itself: its title and its author.
#pragma once

#include <string>
#include <string_view>

#include "checker/Checker.h"

namespace kestu::letters {

// The letter's title: what its "Subject:" (or "Re:") line says, else a
// letter's reference line under the salutation ("Invoice No. 4471"), else
// the name of its kind ("Enquiry", "Business e-mail"). Never an address.
std::string letterTitle(std::string_view text, checker::Kind kind, std::string_view kindName);

// The name the letter is signed with: the first line with words under its
// close; empty when there is no close, nothing under it, or a placeholder
// still stands there ("[your full name]").
std::string signedName(std::string_view text, checker::Kind kind);

// Gives a finished PDF a new document information dictionary (title, author,
// creator, all UTF-8) by an incremental update appended to it, the way PDF
// editors do: the bytes already written stay as they are. False when `pdf`
// does not end as a PDF with a cross-reference table does.
bool setPdfInfo(std::string& pdf, const std::string& title, const std::string& author, const std::string& creator);

}  // namespace kestu::letters
