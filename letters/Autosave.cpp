#include "letters/Autosave.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <random>

#include "letters/LetterFile.h"

namespace kestu::letters {

namespace {

constexpr std::string_view kMagic = "kestu-letters autosave 1\n";
constexpr std::string_view kSuffix = ".autosave";
constexpr std::string_view kLock = ".lock";

// A path on one header line: '%' and line breaks escaped.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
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

bool makeFolders(const std::string& folder, int& err) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            err = errno;
            return false;
        }
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err = ENOTDIR;
        return false;
    }
    return true;
}

}  // namespace

std::string autosaveFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/kestu";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] != '\0' ? home : "/tmp") + "/.local/state/kestu";
}

std::string encodeAutosave(const AutosaveOrigin& origin, const std::string& text) {
    std::string out(kMagic);
    if (!origin.file.empty()) out += "file " + escape(origin.file) + "\n";
    out += "kind " + escape(origin.kind) + "\n\n";
    return out + text;
}

std::optional<AutosaveContent> decodeAutosave(const std::string& bytes) {
    if (!bytes.starts_with(kMagic)) return std::nullopt;
    AutosaveContent out;
    std::size_t at = kMagic.size();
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
        // Lines a later version adds are skipped.
    }
    out.text = bytes.substr(at);
    return out;
}

AutosaveSlot::AutosaveSlot(std::string folder) : folder_(std::move(folder)) {}

AutosaveSlot::~AutosaveSlot() {
    if (lock_ >= 0) {
        ::unlink((folder_ + "/" + name_ + std::string(kLock)).c_str());
        ::close(lock_);
    }
}

bool AutosaveSlot::open(int& err) {
    if (lock_ >= 0) return true;
    if (!makeFolders(folder_, err)) return false;
    std::random_device random;
    const std::string name = std::to_string(::getpid()) + "-" + std::to_string(random()) + std::to_string(random());
    const std::string lock = folder_ + "/" + name + std::string(kLock);
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        err = errno;
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        err = errno;
        ::close(fd);
        ::unlink(lock.c_str());
        return false;
    }
    lock_ = fd;
    name_ = name;
    path_ = folder_ + "/" + name_ + std::string(kSuffix);
    return true;
}

bool AutosaveSlot::write(const AutosaveOrigin& origin, const std::string& text, int& err) {
    if (!open(err)) return false;
    std::string why;
    return writeLetter(path_, encodeAutosave(origin, text), why, &err);
}

void AutosaveSlot::remove() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

std::vector<LeftAutosave> leftAutosaves(const std::string& folder) {
    std::vector<LeftAutosave> out;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return out;
    // Every file of a window's name: its copy, its lock, its temporary files.
    std::map<std::string, std::vector<std::string>> byName;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        const auto dot = file.find('.');
        if (dot == 0 || dot == std::string::npos) continue;
        const std::string rest = file.substr(dot);
        if (rest == kSuffix || rest == kLock || rest.starts_with(std::string(kSuffix) + "."))
            byName[file.substr(0, dot)].push_back(file);
    }
    ::closedir(dir);
    for (const auto& [name, files] : byName) {
        const std::string lockPath = folder + "/" + name + std::string(kLock);
        const int lock = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
        if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            ::close(lock);  // a living window's
            continue;
        }
        for (const std::string& file : files) {
            const std::string path = folder + "/" + file;
            if (file.ends_with(kLock)) continue;
            if (!file.ends_with(kSuffix)) {
                ::unlink(path.c_str());  // a temporary file a kill left behind
                continue;
            }
            std::string why;
            struct stat st {};
            const auto bytes = readLetter(path, why);
            const auto content = bytes ? decodeAutosave(*bytes) : std::nullopt;
            if (!content || ::stat(path.c_str(), &st) != 0) {
                ::unlink(path.c_str());
                continue;
            }
            if (!content->origin.file.empty()) {
                struct stat fileSt {};
                if (::stat(content->origin.file.c_str(), &fileSt) == 0 && mtimeNs(fileSt) >= mtimeNs(st)) {
                    ::unlink(path.c_str());  // saved after the copy
                    continue;
                }
                const auto saved = readLetter(content->origin.file, why);
                if (saved && *saved == content->text) {
                    ::unlink(path.c_str());  // nothing the file lacks
                    continue;
                }
            }
            out.push_back({path, mtimeNs(st), *content});
        }
        if (lock >= 0) {
            ::unlink(lockPath.c_str());
            ::close(lock);
        }
    }
    std::sort(out.begin(), out.end(),
              [](const LeftAutosave& a, const LeftAutosave& b) { return a.mtimeNs > b.mtimeNs; });
    return out;
}

void dropAutosave(const std::string& path) {
    ::unlink(path.c_str());
}

}  // namespace kestu::letters
