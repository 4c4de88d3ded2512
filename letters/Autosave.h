// The open letter kept safe while the learner types: a copy in the state
// folder, written atomically every few seconds, offered back after a crash.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "letters/LetterFile.h"
#include "letters/TextForm.h"

namespace kestu::letters {

// The folders copies may go to, best first: $XDG_STATE_HOME/kestu (when it
// is an absolute path), ~/.local/state/kestu (home from $HOME, else from the
// user database; never /tmp), then $XDG_RUNTIME_DIR/kestu (when that is an
// absolute path).
std::vector<std::string> autosaveFolderCandidates();
// The first of them.
std::string autosaveFolder();

// Whether `folder` may hold the learner's copies: it is made (0700, its
// missing parents too) when missing; it must then be a folder the learner
// owns that no one else can write (its group and others lose read access
// too). "" when it may, else why not, naming the path (with its code in
// `err`).
std::string checkAutosaveFolder(const std::string& folder, int* err = nullptr);

// Where this session's copies go.
struct AutosavePlace {
    std::string folder;   // "" when no folder may be used: autosave is off
    std::string refusal;  // why a better folder was refused, naming it; "" when none was
    int err = 0;          // the refusal's code, for explainError
};
// The first candidate that passes checkAutosaveFolder; refusal names the
// first one refused.
AutosavePlace autosavePlace();

// Which letter a copy belongs to: its file, or a new letter of a kind.
struct AutosaveOrigin {
    std::string file;  // absolute path; empty for a letter never saved
    std::string kind;  // the kind's id for a new letter from a template, or ""
    bool operator==(const AutosaveOrigin&) const = default;
};

// What a copy knows of its letter's file besides its name.
struct AutosaveBase {
    // The file as the window last read or wrote it (exists false: not
    // known), so that recovery can say whether the file changed since.
    FileStamp stamp;
    TextForm form;  // the file's form, for writing the text back
    bool operator==(const AutosaveBase&) const = default;
};

// A copy as it lies in the folder: a few header lines, an empty line, then
// the letter's bytes exactly as they were in the window.
std::string encodeAutosave(const AutosaveOrigin& origin, const std::string& text, const AutosaveBase& base = {});
struct AutosaveContent {
    AutosaveOrigin origin;
    std::string text;
    AutosaveBase base;
};
std::optional<AutosaveContent> decodeAutosave(const std::string& bytes);

// What became of a copy's letter file since the copy's base.
enum class LetterState {
    NoFile,      // a new letter, never saved
    Unchanged,   // the file's bytes are the ones the copy started from
    Changed,     // the file holds other bytes (or the copy knows no base)
    Missing,     // the file is gone
    Unreadable,  // the file is there but cannot be read now
};

// A copy left by a window that is gone, to offer back.
struct LeftAutosave {
    std::string path;
    long long mtimeNs = 0;
    AutosaveContent content;
    LetterState letter = LetterState::NoFile;
};

// One window's copy. Each window has its own name in the folder and holds a
// lock beside it while it lives, so that another window never offers a copy
// that is still being written; a kill releases the lock.
class AutosaveSlot {
public:
    explicit AutosaveSlot(std::string folder = autosaveFolder());
    ~AutosaveSlot();
    AutosaveSlot(const AutosaveSlot&) = delete;
    AutosaveSlot& operator=(const AutosaveSlot&) = delete;

    // Writes the copy (0600) atomically (temporary file, fsync, rename, fsync
    // of the folder). False with the code in `err` (a refused folder gives
    // its reason in `why` when given); the previous copy then stays.
    bool write(const AutosaveOrigin& origin, const AutosaveBase& base, const std::string& text, int& err,
               std::string* why = nullptr);
    bool write(const AutosaveOrigin& origin, const std::string& text, int& err) {
        return write(origin, AutosaveBase{}, text, err);
    }
    // Removes the copy: the letter is saved, or closed on purpose.
    void remove();
    const std::string& path() const { return path_; }
    const std::string& folder() const { return folder_; }

private:
    bool open(int& err, std::string& why);
    std::string folder_;
    std::string name_;  // "<pid>-<random>", empty until the first write
    std::string path_;
    int lock_ = -1;
};

// Every copy no living window holds (each copy of one letter too), newest
// first, with the state of its letter. A copy goes from the folder only when
// its letter file provably holds its text (the file's bytes are the copy's
// text in the file's form), or when it was read whole and is no copy at all;
// one that cannot be read now stays for the next time. On the way the
// temporary files and locks of windows that are gone are removed.
std::vector<LeftAutosave> leftAutosaves(const std::string& folder = autosaveFolder());

// Writes the copy's text beside its letter under a new name
// ("letter (recovered 2026-12-18 0612).txt", with " 2", " 3"… when taken),
// never over anything, in the letter's form. The path written, or "" with
// the reason in `why` and its code in `err`. The copy itself stays: drop it
// once this has returned a path.
std::string keepBeside(const LeftAutosave& left, std::string& why, int* err = nullptr);

// Removes a copy that was offered and either taken or turned down.
void dropAutosave(const std::string& path);

}  // namespace kestu::letters
