// Reading and writing a letter as a plain UTF-8 text file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "checker/Checker.h"
#include "letters/TextForm.h"

namespace kestu::letters {

// Codes of our own beside the errno values `err` carries; explainError
// words them too.
// Not a regular file: a pipe, a device, a socket (a folder gives EISDIR).
inline constexpr int kErrNotAFile = 100001;
// The letter has no write permission; writeLetter replaces it only when the
// learner has confirmed it.
inline constexpr int kErrReadOnlyLetter = 100002;
// An autosave folder another user owns, or one others can write.
inline constexpr int kErrFolderNotOwned = 100003;
inline constexpr int kErrFolderOpenToOthers = 100004;

// Above this the window asks the learner before opening a file (EFBIG).
inline constexpr std::size_t kAskAboveBytes = std::size_t(1) << 20;
// Nothing larger is read at all, by the window or by --check.
inline constexpr std::size_t kMaxLetterBytes = std::size_t(64) << 20;

// The file's bytes as they are: only a regular file is opened (a FIFO never
// blocks the open, a device is never read), and never more than `maxBytes`
// (EFBIG, without reading the file). nullopt with the reason in `why` and
// its code in `err`.
std::optional<std::string> readFileBytes(const std::string& path, std::string& why, int* err = nullptr,
                                         std::size_t maxBytes = kMaxLetterBytes);

// The file's text for the editor (see toEditorText), and its form in `form`
// when given; or nullopt with the reason (missing, a directory, not a
// regular file, too large, not UTF-8) in `why`. `err`, when given, gets the
// code behind it (EISDIR, kErrNotAFile, EFBIG, EILSEQ, or the errno), for a
// message in the learner's language.
std::optional<std::string> readLetter(const std::string& path, std::string& why, int* err = nullptr,
                                      TextForm* form = nullptr, std::size_t maxBytes = kMaxLetterBytes);

// Where the first byte that is no UTF-8 lies: "not valid UTF-8 text (line N,
// byte M)"; "" when the bytes are UTF-8.
std::string utf8Problem(std::string_view bytes);

struct WriteOptions {
    TextForm form;                 // the text's "\n" are written in this form
    bool replaceReadOnly = false;  // the learner said yes to replacing a read-only letter
    bool noReplace = false;        // a new name only: EEXIST when something is there
    // The new file's mode; 0: an existing file's own, else 0666 less the umask.
    unsigned mode = 0;
};

// Writes the text in place of the file: into a temporary file beside it
// (".NAME.kestu-XXXXXX", locked while it is written), flushed to the disk,
// then renamed over it, so that a crash or a full disk never leaves half a
// letter; the folder is flushed too, so that the rename survives a power
// cut. Through a symbolic link the link's target is replaced and the link
// stays. A read-only letter is refused (kErrReadOnlyLetter) unless
// `options.replaceReadOnly`. False with the reason in `why` (and its code in
// `err`); the old file is then untouched and no temporary file is left.
bool writeLetter(const std::string& path, const std::string& utf8, std::string& why, int* err = nullptr,
                 const WriteOptions& options = {});

// A new hidden name for a file on its way in beside `name`:
// ".NAME.kestu-XXXXXX", the form removeLeftTemporaries looks for.
std::string temporaryName(const std::string& name);

// Removes from the folder the temporary files of saves a kill interrupted:
// only names writeLetter gives, and only those no living save holds locked.
// Returns how many went.
int removeLeftTemporaries(const std::string& folder);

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
// The hash stampOf gives for these bytes.
unsigned long long hashOf(std::string_view bytes);

// For tests only: called with each step of a save (and of an autosave
// slot's lock) as it is reached, so that a test can stop between any two.
enum class SaveStep {
    TemporaryCreated,
    Locked,
    Written,
    Synced,
    Renamed,
    Closed,
    FolderSynced,
    LockCreated,  // an autosave slot's lock file, under its temporary name
    LockLinked,   // the lock under its own name too
};
using SaveStepHook = void (*)(SaveStep);
void setSaveStepHook(SaveStepHook hook);
void saveStepReached(SaveStep step);

}  // namespace kestu::letters
