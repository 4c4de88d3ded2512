/*
 * Saves a letter by filling a locked temporary file beside the target and renaming it into place,
 * and reads letters back as checked UTF-8. Saving resolves links first, then creates, locks,
 * fills, flushes and renames, reporting each step to an optional hook. The exclusive lock is what
 * ties saving to cleaning: a temporary that can be locked at once has no living writer, so the
 * cleaner may remove it. Reading goes from raw bytes through the UTF-8 check to the editor's text.
 * Failures travel as a code plus a reason, and the code can be turned into words in one of the
 * checker's languages.
 */
#include "letters/LetterFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "checker/Checker.h"

namespace kestu::letters {

namespace {

// Atomic, so that setting the hook on one thread and saving on another is no data race; null means
// that nobody listens.
std::atomic<SaveStepHook> saveStepHook{nullptr};

// The hook is loaded once into a local, so that clearing it between the test and the call cannot
// lead to a call through null.
void reached(SaveStep step) {
    if (const SaveStepHook hook = saveStepHook.load()) hook(step);
}

// Callers may pass null when they want only the text of the reason.
void setErr(int* err, int value) {
    if (err != nullptr) *err = value;
}

// The folder part, always usable for open: "d/a.txt" gives "d", "/a.txt" gives "/", and a bare
// "a.txt" gives "." rather than an empty path.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mark and the count of random characters are shared by temporaryName, which builds names, and
// isTemporaryName, which recognises them; a change here leaves older leftovers unrecognised.
constexpr std::string_view kTemporaryMark = ".kestu-";
constexpr std::size_t kRandomChars = 6;

std::string randomChars() {
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One generator per thread, so that saves on several threads need no lock around it.
    thread_local std::mt19937 random{std::random_device{}()};
    std::string out(kRandomChars, 'x');
    // The minus one keeps the array's closing NUL out of the choice. Two equal results do no harm:
    // createLocked opens with O_EXCL and tries another name.
    for (char& c : out) c = chars[random() % (sizeof chars - 1)];
    return out;
}

// Checks the shape from the end, since the letter's name in the middle may hold anything. The tail
// is 7 + 6 = 13 bytes, and the least length is 15: the leading dot, one byte of name and the tail,
// as in ".a.kestu-Ab12Cd".
bool isTemporaryName(std::string_view name) {
    const std::size_t tail = kTemporaryMark.size() + kRandomChars;
    if (name.size() < tail + 2 || name[0] != '.') return false;
    if (name.substr(name.size() - tail, kTemporaryMark.size()) != kTemporaryMark) return false;
    for (char c : name.substr(name.size() - kRandomChars))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// An inode number is unique only within its device, so both must agree.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A created file, locked, that its name still leads to: a cleaner of left
// temporaries may have taken the name between the open and the lock.
int createLocked(const std::string& folder, const std::string& name, unsigned mode, std::string& path, int& err) {
    // A new name is drawn on each turn, both when the name was taken and when the file was lost to
    // a cleaner; after 100 turns the caller gets EEXIST instead of an endless loop.
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/" + temporaryName(name);
        // O_EXCL makes the file certainly ours, so deleting it after a failure cannot hit somebody
        // else's.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            err = errno;
            return -1;
        }
        reached(SaveStep::TemporaryCreated);
        struct stat mine {
        }, named{};
        // Waits if a cleaner holds the lock for the moment; by the time the wait ends that cleaner
        // may have unlinked the file, hence the comparison below.
        if (::flock(fd, LOCK_EX) != 0) {
            err = errno;
            ::close(fd);
            ::unlink(path.c_str());
            return -1;
        }
        // Compares the open file with what the name leads to now. On a mismatch the descriptor is
        // only closed and nothing is unlinked, because the name may belong to another file by
        // then.
        if (::fstat(fd, &mine) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(mine, named)) {
            reached(SaveStep::Locked);
            return fd;
        }
        ::close(fd);
    }
    err = EEXIST;
    return -1;
}

// The file a path finally names: symbolic links followed, a dangling one to
// the file it would create.
bool resolveLinks(std::string& path, int& err) {
    // The bound ends a circle of links, such as a to b to a, with ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A failing lstat also ends the walk with success: a path that does not exist yet is a
        // letter to be created, and other errors come up when the temporary is created.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        // Some links, as in /proc, report a size of 0, so 4096 is taken instead.
        std::string target(std::size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) {
            err = errno;
            return false;
        }
        // readlink adds no NUL and returns the count, so the string is cut to it.
        target.resize(std::size_t(n));
        // A relative target counts from the link's own folder, not from the working directory:
        // "d/a" pointing to "b" becomes "d/b".
        path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
    }
    err = ELOOP;
    return false;
}

// write may take fewer bytes than offered, so the loop goes on from what is done; a signal before
// any byte was taken just repeats the call.
bool writeAll(int fd, std::string_view bytes, int& err) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// At most 1 + 200 + 7 + 6 = 214 bytes, below the usual limit of 255 for a file name.
std::string temporaryName(const std::string& name) {
    // Short enough for a long letter name.
    return "." + name.substr(0, 200) + std::string(kTemporaryMark) + randomChars();
}

void setSaveStepHook(SaveStepHook hook) {
    saveStepHook.store(hook);
}

void saveStepReached(SaveStep step) {
    reached(step);
}

std::optional<std::string> readFileBytes(const std::string& path, std::string& why, int* err, std::size_t maxBytes) {
    const auto fail = [&](int e, std::string reason) -> std::optional<std::string> {
        setErr(err, e);
        why = std::move(reason);
        return std::nullopt;
    };
    // Non-blocking, so that a FIFO's open returns at once; a regular file
    // reads the same either way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(errno, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // errno is saved first, since close may overwrite it.
        const int e = errno;
        ::close(fd);
        return fail(e, std::strerror(e));
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(EISDIR, "is a directory");
    }
    // The type is asked of the open descriptor, not of the path, so the file judged here is the
    // very one read below.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(kErrNotAFile, "not a regular file (a pipe, a device or a socket)");
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(EFBIG, tooLarge);
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return fail(e, std::strerror(e));
        }
        // A file that grows while it is read (or says it is empty, as /proc's
        // do) is held to the same limit.
        if (data.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return fail(EFBIG, tooLarge);
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

std::string utf8Problem(std::string_view bytes) {
    if (checker::isValidUtf8(bytes)) return "";
    std::size_t line = 1, start = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The length is guessed from the lead byte alone. A wrong guess does no harm: a stray
        // continuation byte counts as 2, and its piece then fails the check. A sequence cut off by
        // the end is caught by the size test.
        const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (i + n > bytes.size() || !checker::isValidUtf8(bytes.substr(i, n))) {
            return "not valid UTF-8 text (line " + std::to_string(line) + ", byte " + std::to_string(i - start + 1) +
                   ")";
        }
        if (c == '\n') {
            ++line;
            start = i + 1;
        }
        i += n;
    }
    return "not valid UTF-8 text";
}

std::optional<std::string> readLetter(const std::string& path, std::string& why, int* err, TextForm* form,
                                      std::size_t maxBytes) {
    const auto bytes = readFileBytes(path, why, err, maxBytes);
    if (!bytes) return std::nullopt;
    if (std::string problem = utf8Problem(*bytes); !problem.empty()) {
        setErr(err, EILSEQ);
        why = std::move(problem);
        return std::nullopt;
    }
    // The form is taken from the raw bytes, before the conversion to editor text. It is written
    // only on success, so after a failure the caller's value is unchanged.
    if (form != nullptr) *form = formOf(*bytes);
    return toEditorText(*bytes);
}

// The order of steps carries the guarantee: owner, then mode, then content, then flush, and only
// then the rename. Until the rename every failure deletes the temporary and leaves the target as
// it was.
bool writeLetter(const std::string& path, const std::string& utf8, std::string& why, int* err,
                 const WriteOptions& options) {
    const auto fail = [&](int e) {
        setErr(err, e);
        why = e == kErrReadOnlyLetter ? "the file is read-only"
              : e == kErrNotAFile     ? "not a regular file (a pipe, a device or a socket)"
                                      : std::strerror(e);
        return false;
    };
    // Through a link its target is written, beside the target, and the link stays.
    std::string target = path;
    int e = 0;
    if (!resolveLinks(target, e)) return fail(e);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        // An early answer that spares the writing; a file appearing after this point is still
        // caught by the rename that refuses to replace.
        if (options.noReplace) return fail(EEXIST);
        // A folder is let through here on purpose of its error code: the plain rename onto it
        // fails with EISDIR.
        if (!S_ISREG(old.st_mode) && !S_ISDIR(old.st_mode)) return fail(kErrNotAFile);
        if (S_ISREG(old.st_mode) && !options.replaceReadOnly) {
            // The owner's write bit is tested by itself because access succeeds for root whatever
            // the mode. Neither would be noticed otherwise: a rename needs rights on the folder,
            // not on the file replaced.
            if ((old.st_mode & S_IWUSR) == 0) return fail(kErrReadOnlyLetter);
            if (::access(target.c_str(), W_OK) != 0) return fail(errno == EACCES ? kErrReadOnlyLetter : errno);
        }
    }
    const std::string folder = folderOf(target);
    std::string tmp;
    // The kernel applies the umask to a new file's 0666; the process's umask
    // is never changed, since other threads create files too.
    const unsigned mode = options.mode != 0 ? options.mode : exists ? (old.st_mode & 07777) : 0;
    // Created with the read and write bits only, so 0755 starts as 0644; the fchmod below sets the
    // full mode.
    const int fd = createLocked(folder, baseNameOf(target), mode != 0 ? (mode & 0666) : 0666, tmp, e);
    if (fd < 0) return fail(e);
    // The argument is evaluated before the body runs, so the errno passed in survives the unlink
    // and close. The name goes while the lock is still held.
    const auto failAndClean = [&](int code) {
        ::unlink(tmp.c_str());
        ::close(fd);
        return fail(code);
    };
    if (exists && S_ISREG(old.st_mode)) {
        // The old file's owner and group where the rights allow (root saving
        // a learner's letter); the mode below, after, since chown clears setgid.
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
    }
    // Needed even though open was given a mode, since the umask may have taken bits away there.
    // With mode 0 the umask's result stands.
    if (mode != 0 && ::fchmod(fd, mode) != 0) return failAndClean(errno);
    if (!writeAll(fd, applyForm(utf8, options.form), e)) return failAndClean(e);
    reached(SaveStep::Written);
    // Flushed before the rename: otherwise a power cut could leave the letter's name leading to
    // content that never reached the disk.
    if (::fsync(fd) != 0) return failAndClean(errno);
    reached(SaveStep::Synced);
    // Renamed while still locked, so that no cleaner takes it on the way.
    if (options.noReplace) {
        if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno != EINVAL && errno != ENOSYS) return failAndClean(errno);
            // A file system without it: a link fails the same way on a taken name.
            if (::link(tmp.c_str(), target.c_str()) != 0) return failAndClean(errno);
            ::unlink(tmp.c_str());
        }
    } else if (::rename(tmp.c_str(), target.c_str()) != 0) {
        return failAndClean(errno);
    }
    reached(SaveStep::Renamed);
    ::close(fd);
    reached(SaveStep::Closed);
    // The rename is an entry of the folder: flush it too. Some file systems
    // cannot, and the letter itself is on the disk already.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failures here do not change the result, because the new letter is already in place under its
    // name.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    reached(SaveStep::FolderSynced);
    return true;
}

// The names are gathered first and removed after the folder is closed, so the listing is not
// changed while it is being read. A folder that cannot be opened counts as nothing removed.
int removeLeftTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (isTemporaryName(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        // A file that cannot be opened, such as one without read permission or a symbolic link, is
        // passed over.
        if (fd < 0) continue;
        struct stat held {
        }, named{};
        // Held by a living save: its lock says so. Gone or renamed meanwhile:
        // the name leads elsewhere now, and stays.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(path.c_str(), &named) == 0 && sameFile(held, named) && ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

std::string explainError(int err, checker::Lang lang) {
    struct Known {
        int err;
        checker::Texts text;
    };
    static const Known known[] = {
        {EACCES,
         {"there is no permission to use this folder or file", "нет прав доступа к этой папке или файлу",
          "bu papka yoki faylga kirish huquqi yoʻq"}},
        {EPERM,
         {"there is no permission to use this folder or file", "нет прав доступа к этой папке или файлу",
          "bu papka yoki faylga kirish huquqi yoʻq"}},
        {EROFS, {"the disk is read-only", "диск доступен только для чтения", "disk faqat oʻqish uchun"}},
        {ENOSPC, {"there is no space left on the disk", "на диске не осталось места", "diskda boʻsh joy qolmadi"}},
        {EDQUOT,
         {"your share of the disk is used up", "ваша доля места на диске исчерпана", "diskdagi ulushingiz tugadi"}},
        {ENOENT, {"there is no such folder or file", "такой папки или файла нет", "bunday papka yoki fayl yoʻq"}},
        {ENOTDIR,
         {"a part of the path is a file, not a folder", "часть пути — это файл, а не папка",
          "yoʻlning bir qismi papka emas, fayl"}},
        {EISDIR, {"it is a folder, not a file", "это папка, а не файл", "bu fayl emas, papka"}},
        {EILSEQ,
         {"the file is not UTF-8 text", "файл не является текстом в кодировке UTF-8",
          "fayl UTF-8 kodlashdagi matn emas"}},
        {ENAMETOOLONG, {"the file name is too long", "слишком длинное имя файла", "fayl nomi juda uzun"}},
        {EFBIG, {"the file is too large", "файл слишком большой", "fayl juda katta"}},
        {EIO,
         {"the disk could not be read or written", "диск не удалось прочитать или записать",
          "diskni oʻqib yoki yozib boʻlmadi"}},
        {EMFILE, {"too many files are open", "открыто слишком много файлов", "juda koʻp fayl ochiq"}},
        {ENFILE, {"too many files are open", "открыто слишком много файлов", "juda koʻp fayl ochiq"}},
        {EEXIST,
         {"a file of that name is there already", "файл с таким именем уже есть", "bu nomli fayl allaqachon bor"}},
        {kErrNotAFile,
         {"it is not an ordinary file (a device or a pipe)", "это не обычный файл (устройство или канал)",
          "bu oddiy fayl emas (qurilma yoki kanal)"}},
        {kErrReadOnlyLetter, {"the file is read-only", "файл доступен только для чтения", "fayl faqat oʻqish uchun"}},
        {kErrFolderNotOwned,
         {"the folder belongs to another user", "папка принадлежит другому пользователю",
          "papka boshqa foydalanuvchiga tegishli"}},
        {kErrFolderOpenToOthers,
         {"other users can write into the folder", "в папку могут писать другие пользователи",
          "papkaga boshqa foydalanuvchilar yoza oladi"}},
        {ELOOP,
         {"the path has too many symbolic links", "в пути слишком много символических ссылок",
          "yoʻlda simvolik havolalar juda koʻp"}},
    };
    for (const Known& k : known)
        if (k.err == err) return std::string(k.text.in(lang));
    // Anything rarer: the system's words, named as such.
    constexpr checker::Texts other{"system error", "системная ошибка", "tizim xatosi"};
    // Keeps the number beside the system's words, so an untranslated cause can still be looked up.
    return std::string(other.in(lang)) + " " + std::to_string(err) + " (" + std::strerror(err) + ")";
}

// Each byte is mixed in by xor and then multiplied; the unsigned product simply wraps. Empty input
// gives the starting value, not 0.
unsigned long long hashOf(std::string_view bytes) {
    // FNV-1a: cheap, and a letter is a few kilobytes.
    unsigned long long hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// A missing path and anything but a regular file give the default stamp, so they compare equal to
// each other.
FileStamp stampOf(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<long long>(st.st_size);
    // Seconds and nanoseconds in one number: 5 s and 20 ns become 5000000020.
    stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    std::string why;
    // The hash stays 0 when the content cannot be read or exceeds the default limit; size and time
    // still tell changes then.
    if (const auto bytes = readFileBytes(path, why)) stamp.hash = hashOf(*bytes);
    return stamp;
}

}  // namespace kestu::letters
