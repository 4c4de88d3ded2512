// Runs a program as a fresh process, as a learner starts it, and reports what
// it cost: wall time, CPU time, peak resident memory and what it printed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// Starts a child with its standard output sent to a temporary file, waits for it, and only then
// reads the file back. Exit status and resource usage both come from the one wait. The helpers
// settle how many runs to make and reduce their figures to a median.
extern char** environ;

namespace bench {

struct Run {
    bool ok = false;
    double wallMs = 0, cpuMs = 0;
    long peakKiB = 0;
    std::string out;
};

// extraEnv: "NAME=value" entries added to this process's environment.
inline Run spawn(const std::string& path, const std::vector<std::string>& extraEnv) {
    // Extra entries go first, so a lookup that stops at the first match, as glibc's getenv does,
    // finds them before inherited ones of the same name.
    std::vector<std::string> envs(extraEnv);
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = path;
    char* argv[] = {arg0.data(), nullptr};

    // A file, unlike a pipe, cannot fill up and block the child while the parent is still waiting.
    char file[] = "/tmp/kestu-bench-XXXXXX";
    const int fd = mkstemp(file);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fd, 1);
    Run r;
    pid_t pid;
    const auto t0 = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, path.c_str(), &fa, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        rusage ru{};
        wait4(pid, &status, 0, &ru);
        r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        r.cpuMs = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
        r.peakKiB = ru.ru_maxrss;
        r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&fa);
    // The child's descriptor shares this file offset, so its output left it at the end.
    lseek(fd, 0, SEEK_SET);
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<std::size_t>(n));
    close(fd);
    unlink(file);
    return r;
}

// Sorts its own copy; 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "20" gives 20; "5" or a non-number gives 15.
inline int runsFrom(int argc, char** argv) { return argc > 1 ? std::max(15, std::atoi(argv[1])) : 15; }

}  // namespace bench
