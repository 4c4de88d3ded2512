// Reading and writing a letter as a plain UTF-8 text file.
#pragma once

#include <optional>
#include <string>

#include "checker/Checker.h"

namespace kestu::letters {

// The file's text without a leading byte order mark, or nullopt with the
// reason (missing, a directory, not UTF-8) in `why`.
// `err`, when given, gets the errno behind it (EISDIR for a directory, EILSEQ
// for a file that is no UTF-8 text), for a message in the learner's language.
std::optional<std::string> readLetter(const std::string& path, std::string& why, int* err = nullptr);

// Writes the text in place of the file: into a temporary file beside it,
// flushed to the disk, then renamed over it, so that a crash or a full disk
// never leaves half a letter; the folder is flushed too, so that the rename
// survives a power cut. False with the reason in `why` (and its errno in
// `err`); the old file is then untouched and no temporary file is left.
bool writeLetter(const std::string& path, const std::string& utf8, std::string& why, int* err = nullptr);

// Why a file could not be read or written, from its errno, in the learner's
// language: the usual causes in words a learner knows, the system's own
// words for the rest.
std::string explainError(int err, checker::Lang lang);

// What a letter's file looked like when the window last read or wrote it:
// another program's change shows in one of these.
struct FileStamp {
    bool exists = false;
    long long size = 0;
    long long mtimeNs = 0;
    unsigned long long hash = 0;  // of the content; catches a change within the same second and size
    bool operator==(const FileStamp&) const = default;
};
FileStamp stampOf(const std::string& path);

}  // namespace kestu::letters
