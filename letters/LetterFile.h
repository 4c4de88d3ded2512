// Reading and writing a letter as a plain UTF-8 text file.
#pragma once

#include <optional>
#include <string>

namespace kestu::letters {

// The file's text without a leading byte order mark, or nullopt with the
// reason (missing, a directory, not UTF-8) in `why`.
std::optional<std::string> readLetter(const std::string& path, std::string& why);

// Writes the text in place of the file: into a temporary file beside it,
// flushed to the disk, then renamed over it, so that a crash or a full disk
// never leaves half a letter. False with the reason in `why`; the old file
// is then untouched and no temporary file is left.
bool writeLetter(const std::string& path, const std::string& utf8, std::string& why);

}  // namespace kestu::letters
