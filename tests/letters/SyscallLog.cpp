// Preloaded into a save: records each fsync, fdatasync and rename, in the
// order the process makes them, one line each, in $KESTU_SYSCALL_LOG:
//   fsync PATH          (the path the descriptor had at the time)
//   rename FROM TO
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace {

void record(const std::string& line) {
    const char* log = getenv("KESTU_SYSCALL_LOG");
    if (log == nullptr) return;
    const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string out = line + "\n";
    [[maybe_unused]] const ssize_t n = write(fd, out.data(), out.size());
    close(fd);
}

std::string pathOf(int fd) {
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
    return n < 0 ? "?" : std::string(buffer, std::size_t(n));
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int fsync(int fd) {
    record("fsync " + pathOf(fd));
    return next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    record("fsync " + pathOf(fd));
    return next<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) {
    record(std::string("rename ") + from + " " + to);
    return next<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    record(std::string("rename ") + from + " " + to);
    return next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    record(std::string("rename ") + from + " " + to);
    return next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromDir, from, toDir, to, flags);
}
}
