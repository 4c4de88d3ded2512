// The open letter kept safe while the learner types: a copy in the state
// folder, written atomically every few seconds, offered back after a crash.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestu::letters {

// $XDG_STATE_HOME/kestu, or ~/.local/state/kestu when that is unset or not
// an absolute path.
std::string autosaveFolder();

// Which letter a copy belongs to: its file, or a new letter of a kind.
struct AutosaveOrigin {
    std::string file;  // absolute path; empty for a letter never saved
    std::string kind;  // the kind's id for a new letter from a template, or ""
    bool operator==(const AutosaveOrigin&) const = default;
};

// A copy as it lies in the folder: a few header lines, an empty line, then
// the letter's bytes exactly as they were in the window.
std::string encodeAutosave(const AutosaveOrigin& origin, const std::string& text);
struct AutosaveContent {
    AutosaveOrigin origin;
    std::string text;
};
std::optional<AutosaveContent> decodeAutosave(const std::string& bytes);

// A copy left by a window that is gone, to offer back.
struct LeftAutosave {
    std::string path;
    long long mtimeNs = 0;
    AutosaveContent content;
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

    // Writes the copy atomically (temporary file, fsync, rename, fsync of the
    // folder). False with the errno in `err`; the previous copy then stays.
    bool write(const AutosaveOrigin& origin, const std::string& text, int& err);
    // Removes the copy: the letter is saved, or closed on purpose.
    void remove();
    const std::string& path() const { return path_; }
    const std::string& folder() const { return folder_; }

private:
    bool open(int& err);
    std::string folder_;
    std::string name_;  // "<pid>-<random>", empty until the first write
    std::string path_;
    int lock_ = -1;
};

// The copies no living window holds, newest first. On the way it tidies the
// folder: temporary files and locks of windows that are gone, unreadable
// copies, and copies older than the file they belong to (the file was saved
// after them) are removed.
std::vector<LeftAutosave> leftAutosaves(const std::string& folder = autosaveFolder());

// Removes a copy that was offered and either taken or turned down.
void dropAutosave(const std::string& path);

}  // namespace kestu::letters
