/*
 * Keeps copies of open letters in a private folder and finds those left by windows that ended.
 * autosavePlace picks the folder; an AutosaveSlot claims a locked name at its first write and from
 * then on replaces one copy under that name. The lock is the state shared between processes:
 * leftAutosaves tries the same flock before touching a name's files and so skips living windows.
 * What it returns can go to keepBeside and then to dropAutosave, in that order, because keepBeside
 * leaves the copy in place.
 */
#include "letters/Autosave.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <random>
#include <sstream>

#include "letters/LetterFile.h"

namespace kestu::letters {

namespace {

// decodeAutosave rejects bytes that do not start with exactly this line, and leftAutosaves then
// deletes the file, so changing it discards the copies already on disk.
constexpr std::string_view kMagic = "kestu-letters autosave 1\n";
constexpr std::string_view kSuffix = ".autosave";
constexpr std::string_view kLock = ".lock";

// A path on one header line: '%' and line breaks escaped.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        // Escaping '%' itself keeps the coding reversible: "50%" followed by a line feed becomes
        // "50%25%0A".
        if (c == '%' || c == '\n' || c == '\r') {
            static const char hex[] = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            out += hex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Two characters must follow the '%': in "%0A" i + 2 is 2 and the size 3, while "%0" is
        // rejected.
        if (i + 2 >= s.size()) return std::nullopt;
        const auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        const int hi = digit(s[i + 1]), lo = digit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

long long mtimeNs(const struct stat& st) {
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

std::string describe(const std::string& folder, int err) {
    // These two codes have texts of their own, so they are tested before strerror is asked.
    if (err == kErrFolderNotOwned) return folder + " belongs to another user";
    if (err == kErrFolderOpenToOthers) return folder + " can be written by other users";
    return folder + ": " + std::strerror(err);
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    // No HOME (a service, a cron job): the user database's, never a shared folder.
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return "";
}

// The runtime folder only when it is the learner's alone, as it should be.
std::string privateRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    // Needs an absolute path to a directory of this user with no group or other bits: 0700 passes,
    // 0750 does not. The empty result makes autosaveFolderCandidates leave it out.
    if (runtime == nullptr || runtime[0] != '/' || ::stat(runtime, &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return "";
    return runtime;
}

// parseStamp reads the numbers back in this order. `exists` is not written, since encodeAutosave
// adds the line only when it is true.
std::string stampLine(const FileStamp& base) {
    return std::to_string(base.size) + " " + std::to_string(base.mtimeNs) + " " + std::to_string(base.hash);
}

// A base a later or broken writer put there is no reason to lose the copy:
// it is then not known.
FileStamp parseStamp(const std::string& value) {
    std::istringstream in(value);
    FileStamp base;
    if (in >> base.size >> base.mtimeNs >> base.hash) base.exists = true;
    return in.fail() ? FileStamp{} : base;
}

// Words may come in any order and unknown ones are ignored. encodeAutosave takes the ending's word
// from endingName, so the words there and here have to agree.
TextForm parseForm(const std::string& value) {
    TextForm form;
    std::istringstream in(value);
    for (std::string word; in >> word;) {
        if (word == "bom") form.bom = true;
        if (word == "crlf") form.ending = LineEnding::CRLF;
        if (word == "cr") form.ending = LineEnding::CR;
    }
    return form;
}

std::string localStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H%M", &local);
    return out;
}

}  // namespace

std::vector<std::string> autosaveFolderCandidates() {
    std::vector<std::string> out;
    // Keeps the first of two equal folders: when XDG_STATE_HOME spells out the home folder's
    // .local/state, both rules give one path and it is tried once.
    const auto add = [&](std::string folder) {
        if (std::find(out.begin(), out.end(), folder) == out.end()) out.push_back(std::move(folder));
    };
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') add(std::string(state) + "/kestu");
    if (const std::string home = homeFolder(); !home.empty()) add(home + "/.local/state/kestu");
    if (const std::string runtime = privateRuntimeFolder(); !runtime.empty()) add(runtime + "/kestu");
    return out;
}

std::string autosaveFolder() {
    const auto candidates = autosaveFolderCandidates();
    return candidates.empty() ? std::string() : candidates.front();
}

std::string checkAutosaveFolder(const std::string& folder, int* err) {
    const auto refuse = [&](int e) {
        if (err != nullptr) *err = e;
        return describe(folder, e);
    };
    if (folder.empty() || folder[0] != '/') return refuse(ENOENT);
    // Makes the missing parents in turn: "/a/b" gives "/a", then "/a/b" when `at` reaches the
    // size. EEXIST also comes for a plain file, which the S_ISDIR check below catches for the last
    // part.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            // Copied at once, because building the message may change errno.
            const int e = errno;
            if (err != nullptr) *err = e;
            return describe(part, e);
        }
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return refuse(errno);
    if (!S_ISDIR(st.st_mode)) return refuse(ENOTDIR);
    // Someone else's folder, or one others can write, could hand the
    // learner's letters to them or plant copies to offer.
    if (st.st_uid != ::geteuid()) return refuse(kErrFolderNotOwned);
    // Write access for others is refused, while mere read access is taken away by the chmod: 0755
    // becomes 0700, 0775 is refused.
    if ((st.st_mode & 022) != 0) return refuse(kErrFolderOpenToOthers);
    if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return refuse(errno);
    return "";
}

// Folder and refusal can both be set: when the first candidate fails and the second passes, the
// caller gets the second folder with the first one's reason.
AutosavePlace autosavePlace() {
    AutosavePlace place;
    for (const std::string& folder : autosaveFolderCandidates()) {
        int err = 0;
        std::string why = checkAutosaveFolder(folder, &err);
        if (why.empty()) {
            place.folder = folder;
            return place;
        }
        if (place.refusal.empty()) {
            place.refusal = std::move(why);
            place.err = err;
        }
    }
    if (place.refusal.empty()) {
        place.refusal = "no folder for the copies: neither HOME nor the user's home folder is known";
        place.err = ENOENT;
    }
    return place;
}

// The empty line ends the header and the text follows unescaped, so it may hold any line breaks.
// An empty kind is still written as "kind " with its space, because decodeAutosave rejects a
// header line without one. A default form is left out, as decoding starts from the same default.
std::string encodeAutosave(const AutosaveOrigin& origin, const std::string& text, const AutosaveBase& base) {
    std::string out(kMagic);
    if (!origin.file.empty()) out += "file " + escape(origin.file) + "\n";
    out += "kind " + escape(origin.kind) + "\n";
    if (base.stamp.exists) out += "base " + stampLine(base.stamp) + "\n";
    if (base.form != TextForm{})
        out += "form " + std::string(endingName(base.form.ending)) + (base.form.bom ? " bom" : "") + "\n";
    return out + "\n" + text;
}

std::optional<AutosaveContent> decodeAutosave(const std::string& bytes) {
    if (!bytes.starts_with(kMagic)) return std::nullopt;
    AutosaveContent out;
    std::size_t at = kMagic.size();
    // Only the empty line leaves this loop with success; a line that has no end, no space or a bad
    // escape makes the whole copy invalid.
    while (true) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) return std::nullopt;
        const std::string_view line(bytes.data() + at, end - at);
        at = end + 1;
        if (line.empty()) break;
        const auto space = line.find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        const auto value = unescape(line.substr(space + 1));
        if (!value) return std::nullopt;
        const std::string_view key = line.substr(0, space);
        if (key == "file")
            out.origin.file = *value;
        else if (key == "kind")
            out.origin.kind = *value;
        else if (key == "base")
            out.base.stamp = parseStamp(*value);
        else if (key == "form")
            out.base.form = parseForm(*value);
        // Lines a later version adds are skipped.
    }
    out.text = bytes.substr(at);
    return out;
}

AutosaveSlot::AutosaveSlot(std::string folder) : folder_(std::move(folder)) {}

// The copy stays on disk, so a window that ends without remove() leaves it for leftAutosaves to
// offer. The lock's name goes before its descriptor, while the lock is still held.
AutosaveSlot::~AutosaveSlot() {
    if (lock_ >= 0) {
        ::unlink((folder_ + "/" + name_ + std::string(kLock)).c_str());
        ::close(lock_);
    }
}

// Claims a name once; later calls return at the held lock. The members are set only on success, so
// after a failure the next write tries afresh.
bool AutosaveSlot::open(int& err, std::string& why) {
    if (lock_ >= 0) return true;
    why = checkAutosaveFolder(folder_, &err);
    if (!why.empty()) return false;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = std::to_string(::getpid()) + "-" + std::to_string(random()) + std::to_string(random());
        // Locked under a temporary name first, then linked into place: no
        // one ever sees the lock unlocked while this window lives.
        std::string temporary;
        const std::string lock = folder_ + "/" + name + std::string(kLock);
        const int fd = [&] {
            // The hidden name a save uses, so that a kill leaves nothing a
            // start does not clear.
            for (int i = 0; i < 100; ++i) {
                temporary = folder_ + "/" + temporaryName(name + std::string(kLock));
                const int made = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
                if (made >= 0 || errno != EEXIST) return made;
            }
            errno = EEXIST;
            return -1;
        }();
        if (fd < 0) {
            err = errno;
            why = describe(folder_, err);
            return false;
        }
        saveStepReached(SaveStep::LockCreated);
        struct stat mine {};
        struct stat named {};
        // flock belongs to the open file, not to its name. If the name is gone or leads to another
        // inode, the lock would guard a file no one else can find, so a new name is drawn.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &mine) != 0 || ::lstat(temporary.c_str(), &named) != 0 ||
            mine.st_ino != named.st_ino) {
            // A start's clean-up took it between the open and the lock.
            ::close(fd);
            continue;
        }
        // The hard link is a second name for the same inode, so the flock already held covers
        // `lock` from the moment it appears. link does not replace an existing file: EEXIST means
        // the name is taken and another is drawn.
        const int linked = ::link(temporary.c_str(), lock.c_str());
        // Kept here, since the unlink below can overwrite errno.
        const int linkErr = errno;
        if (linked == 0) saveStepReached(SaveStep::LockLinked);
        ::unlink(temporary.c_str());
        if (linked != 0) {
            ::close(fd);
            if (linkErr == EEXIST) continue;
            err = linkErr;
            why = describe(folder_, err);
            return false;
        }
        lock_ = fd;
        name_ = name;
        path_ = folder_ + "/" + name_ + std::string(kSuffix);
        return true;
    }
    err = EEXIST;
    why = describe(folder_, err);
    return false;
}

bool AutosaveSlot::write(const AutosaveOrigin& origin, const AutosaveBase& base, const std::string& text, int& err,
                         std::string* why) {
    std::string reason;
    if (!open(err, reason)) {
        if (why != nullptr) *why = reason;
        return false;
    }
    WriteOptions options;
    options.mode = 0600;  // the learner's alone, whatever the umask
    // A copy is ours to replace, whatever its mode.
    options.replaceReadOnly = true;
    if (writeLetter(path_, encodeAutosave(origin, text, base), reason, &err, options)) return true;
    if (why != nullptr) *why = path_ + ": " + reason;
    return false;
}

// The name and its lock stay, so a later write uses the same path again. Before the first
// successful open path_ is empty and nothing is removed.
void AutosaveSlot::remove() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

std::vector<LeftAutosave> leftAutosaves(const std::string& folder) {
    std::vector<LeftAutosave> out;
    removeLeftTemporaries(folder);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return out;
    // Every file of a window's name: its copy, its lock, its temporary files.
    std::map<std::string, std::vector<std::string>> byName;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        // The part before the first dot is the window's name: "12-34.autosave" and "12-34.lock"
        // both go under "12-34". Files that start with a dot or have none are passed over.
        const auto dot = file.find('.');
        if (dot == 0 || dot == std::string::npos) continue;
        const std::string rest = file.substr(dot);
        if (rest == kSuffix || rest == kLock || rest.starts_with(std::string(kSuffix) + "."))
            byName[file.substr(0, dot)].push_back(file);
    }
    ::closedir(dir);
    for (const auto& [name, files] : byName) {
        const std::string lockPath = folder + "/" + name + std::string(kLock);
        const int lock = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        // A lock that cannot be opened now (no file descriptor left…) may
        // still be a living window's: its files wait.
        if (lock < 0 && errno != ENOENT) continue;
        // Once taken, the lock is held until the name's files are dealt with, so another start
        // meanwhile skips them. With no lock file at all `lock` is -1 and the window counts as
        // gone.
        if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            ::close(lock);  // a living window's
            continue;
        }
        for (const std::string& file : files) {
            const std::string path = folder + "/" + file;
            // The lock file goes last, after this loop.
            if (file.ends_with(kLock)) continue;
            if (!file.ends_with(kSuffix)) {
                ::unlink(path.c_str());  // a temporary file an older version's kill left behind
                continue;
            }
            struct stat st {};
            if (::lstat(path.c_str(), &st) != 0) continue;
            std::string why;
            // Header lines and a letter at its largest.
            const auto bytes = readFileBytes(path, why, nullptr, kMaxLetterBytes + 65536);
            if (!bytes) continue;  // unreadable now, perhaps not later: it stays
            const auto content = decodeAutosave(*bytes);
            if (!content) {
                ::unlink(path.c_str());  // read whole, and no copy at all
                continue;
            }
            LeftAutosave left{path, mtimeNs(st), *content, LetterState::NoFile};
            const AutosaveOrigin& origin = content->origin;
            if (!origin.file.empty()) {
                int err = 0;
                // The text is compared in the form the file has now and in the form the copy
                // recorded; a match in either removes the copy instead of offering it.
                const auto saved = readFileBytes(origin.file, why, &err);
                if (!saved) {
                    // ENOTDIR means that a part of the path is no longer a folder, so the letter
                    // is as gone as with ENOENT.
                    left.letter = err == ENOENT || err == ENOTDIR ? LetterState::Missing : LetterState::Unreadable;
                } else if (*saved == applyForm(content->text, formOf(*saved)) ||
                           *saved == applyForm(content->text, content->base.form)) {
                    ::unlink(path.c_str());  // the file holds every byte of it
                    continue;
                } else {
                    const FileStamp& base = content->base.stamp;
                    // Size and hash decide, not the time, so a file that was only touched still
                    // counts as Unchanged. Without a known base the answer is Changed.
                    const bool unchanged = base.exists && base.size == static_cast<long long>(saved->size()) &&
                                           base.hash == hashOf(*saved);
                    left.letter = unchanged ? LetterState::Unchanged : LetterState::Changed;
                }
            }
            out.push_back(std::move(left));
        }
        if (lock >= 0) {
            ::unlink(lockPath.c_str());
            ::close(lock);
        }
    }
    std::sort(out.begin(), out.end(), [](const LeftAutosave& a, const LeftAutosave& b) {
        // Equal times fall back to the path, which keeps the order stable.
        return a.mtimeNs != b.mtimeNs ? a.mtimeNs > b.mtimeNs : a.path < b.path;
    });
    return out;
}

std::string keepBeside(const LeftAutosave& left, std::string& why, int* err) {
    const std::string& file = left.content.origin.file;
    if (file.empty() || file.back() == '/') {
        if (err != nullptr) *err = ENOENT;
        why = "a new letter has no file to keep it beside";
        return "";
    }
    const auto slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const auto dot = name.rfind('.');
    // Only the last dot counts, and a leading one does not: "letter.txt" splits into "letter" and
    // ".txt", while ".notes" has no extension.
    const bool hasExtension = dot != std::string::npos && dot != 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : "";
    const std::string when = localStamp();
    WriteOptions options;
    options.form = left.content.base.form;
    options.noReplace = true;
    // The number appears from the second try on, inside the brackets: "letter (recovered
    // 2026-12-18 0612 2).txt". Only EEXIST moves on to the next name; another error returns at
    // once. Success is told by the returned path, as `why` may still hold an earlier try's reason.
    for (int n = 1; n <= 100; ++n) {
        const std::string path = (slash == std::string::npos ? "" : folder) + stem + " (recovered " + when +
                                 (n > 1 ? " " + std::to_string(n) : "") + ")" + extension;
        int e = 0;
        if (writeLetter(path, left.content.text, why, &e, options)) return path;
        if (e != EEXIST) {
            if (err != nullptr) *err = e;
            return "";
        }
    }
    if (err != nullptr) *err = EEXIST;
    why = std::strerror(EEXIST);
    return "";
}

void dropAutosave(const std::string& path) {
    ::unlink(path.c_str());
}

}  // namespace kestu::letters
