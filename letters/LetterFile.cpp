#include "letters/LetterFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "checker/Checker.h"

namespace kestu::letters {

namespace {

void setErr(int* err, int value) {
    if (err != nullptr) *err = value;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> readLetter(const std::string& path, std::string& why, int* err) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setErr(err, errno);
        why = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        setErr(err, EISDIR);
        why = "is a directory";
        return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            setErr(err, errno);
            why = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (data.starts_with("\xEF\xBB\xBF")) data.erase(0, 3);
    if (!checker::isValidUtf8(data)) {
        setErr(err, EILSEQ);
        why = "not valid UTF-8 text";
        return std::nullopt;
    }
    return data;
}

bool writeLetter(const std::string& path, const std::string& utf8, std::string& why, int* err) {
    std::string tmp = path + ".XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        setErr(err, errno);
        why = std::strerror(errno);
        return false;
    }
    const auto fail = [&](int e) {
        setErr(err, e);
        why = std::strerror(e);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    // Keep the old file's permissions; a new one gets the usual 0666 & ~umask.
    struct stat st {};
    mode_t mode;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return fail(errno);
    for (std::size_t done = 0; done < utf8.size();) {
        const ssize_t n = ::write(fd, utf8.data() + done, utf8.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        setErr(err, errno);
        why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        setErr(err, errno);
        why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is an entry of the folder: flush it too. Some file systems
    // cannot, and the letter itself is on the disk already.
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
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
        {ELOOP,
         {"the path has too many symbolic links", "в пути слишком много символических ссылок",
          "yoʻlda simvolik havolalar juda koʻp"}},
    };
    for (const Known& k : known)
        if (k.err == err) return std::string(k.text.in(lang));
    // Anything rarer: the system's words, named as such.
    constexpr checker::Texts other{"system error", "системная ошибка", "tizim xatosi"};
    return std::string(other.in(lang)) + " " + std::to_string(err) + " (" + std::strerror(err) + ")";
}

FileStamp stampOf(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<long long>(st.st_size);
    stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return stamp;
    // FNV-1a: cheap, and a letter is a few kilobytes.
    unsigned long long hash = 14695981039346656037ULL;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ULL;
        }
    }
    ::close(fd);
    stamp.hash = hash;
    return stamp;
}

}  // namespace kestu::letters
