/*
 * Asks the session bus for a sign of life over a raw Unix socket, without the bus library, so that
 * each wait can be held to a deadline. The address is split into entries, and each is tried in
 * turn: connect, authenticate, send Hello, wait for a first byte. SessionBusCheck runs this on a
 * detached thread and shares the result through a State under a mutex. SessionBusGuard waits for
 * that result once, and a late or failed answer changes the process's environment, so this must
 * happen before a library reads the bus address.
 */
#include "runtime/qt/SessionBus.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QtGlobal>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace kestu {

namespace {

using Clock = std::chrono::steady_clock;

// How long the bus gets, in all, to answer its first questions.
constexpr auto kAskFor = std::chrono::seconds(2);

// Never negative, because poll takes a negative timeout as "wait for ever". A remainder under one
// millisecond, such as 0.9 ms, becomes 0, and poll then looks once without waiting.
int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, msLeft(deadline));
        // A signal cuts poll short; the next round works out the time left anew, so repeated
        // signals can't stretch the deadline.
        if (n < 0 && errno == EINTR) continue;
        // POLLHUP alone is no failure: bytes sent before the other end hung up can still be read.
        return n > 0 && (p.revents & events) && !(p.revents & (POLLERR | POLLNVAL));
    }
}

bool sendAll(int fd, const std::string& bytes, Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a closed connection into an error return; otherwise SIGPIPE would by
        // default end the program.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += std::size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Reads until the bytes end with `end`, or at least one byte when `end` is empty.
bool receive(int fd, std::string& got, const std::string& end, Clock::time_point deadline) {
    char buf[512];
    for (;;) {
        if (end.empty() ? !got.empty() : got.size() >= end.size() && got.ends_with(end)) return true;
        // The size is checked before each read of at most 512 bytes, so a peer that keeps talking
        // without the expected end is dropped at 4608 bytes at the latest.
        if (got.size() > 4096 || !waitFor(fd, POLLIN, deadline)) return false;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n > 0) got.append(buf, std::size_t(n));
        else if (n == 0 || (errno != EAGAIN && errno != EINTR)) return false;
    }
}

// The bus's Hello call, marshalled by hand: little-endian, no body.
std::string helloMessage() {
    std::string m;
    // Pads relative to the start of the message, which works because the string holds nothing but
    // the message.
    auto align = [&m](std::size_t n) {
        while (m.size() % n) m += '\0';
    };
    auto u32 = [&m](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) m += char((v >> (8 * i)) & 0xff);
    };
    m += 'l';
    m += char(1);  // method call
    m += char(0);
    m += char(1);  // protocol version
    u32(0);        // body length
    u32(1);        // serial
    u32(0);        // header fields' length, filled in below
    const std::size_t fieldsStart = m.size();
    // A header field is a struct on an 8-byte boundary: its code, a one-letter signature with
    // length and closing zero, then the value. The value's length leaves out its own closing zero.
    auto field = [&](int code, char type, const std::string& value) {
        align(8);
        m += char(code);
        m += char(1);
        m += type;
        m += '\0';
        align(4);
        u32(std::uint32_t(value.size()));
        m += value;
        m += '\0';
    };
    field(1, 'o', "/org/freedesktop/DBus");
    field(2, 's', "org.freedesktop.DBus");
    field(3, 's', "Hello");
    field(6, 's', "org.freedesktop.DBus");
    // Taken before the last padding, which the length must not count: the fields run from byte 16
    // to 125, giving 109, and the padding then brings the message to 128. The length goes at
    // offset 12, after four single bytes and two 32-bit numbers.
    const auto length = std::uint32_t(m.size() - fieldsStart);
    for (int i = 0; i < 4; ++i) m[12 + i] = char((length >> (8 * i)) & 0xff);
    align(8);
    return m;
}

// One "unix:" address: its socket, by path or in the abstract namespace.
bool socketAddress(const std::string& entry, sockaddr_un& sa, socklen_t& length) {
    if (entry.rfind("unix:", 0) != 0) return false;
    std::string path;
    bool abstract = false;
    // Starts behind "unix:"; keys other than path and abstract are passed over.
    std::size_t pos = 5;
    while (pos <= entry.size()) {
        const std::size_t comma = std::min(entry.find(',', pos), entry.size());
        const std::string pair = entry.substr(pos, comma - pos);
        if (pair.rfind("path=", 0) == 0) path = pair.substr(5);
        else if (pair.rfind("abstract=", 0) == 0) path = pair.substr(9), abstract = true;
        pos = comma + 1;
    }
    // Escaped bytes (%xx) in the value.
    std::string raw;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size()) {
            raw += char(std::strtol(path.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            raw += path[i];
        }
    }
    // One byte of sun_path stays free for a path's closing zero; an abstract name instead needs
    // one for its leading zero.
    if (raw.empty() || raw.size() + (abstract ? 1 : 0) >= sizeof sa.sun_path) return false;
    std::memset(&sa, 0, sizeof sa);
    sa.sun_family = AF_UNIX;
    std::memcpy(sa.sun_path + (abstract ? 1 : 0), raw.data(), raw.size());
    // The exact length matters for an abstract name, where trailing zeros would count as part of
    // the name.
    length = socklen_t(offsetof(sockaddr_un, sun_path) + raw.size() + (abstract ? 1 : 0));
    return true;
}

bool entryAnswers(const std::string& entry, Clock::time_point deadline) {
    sockaddr_un sa{};
    socklen_t length = 0;
    if (!socketAddress(entry, sa, length)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    bool ok = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), length) == 0 ||
        (errno == EINPROGRESS && waitFor(fd, POLLOUT, deadline))) {
        // The daemon itself answers the authentication: a stopped one never does.
        std::string uid = std::to_string(::getuid()), hex;
        // The user id goes out as the hex of its decimal digits: 1000 becomes "31303030".
        for (char c : uid) {
            static const char digits[] = "0123456789abcdef";
            hex += digits[(c >> 4) & 0xf];
            hex += digits[c & 0xf];
        }
        std::string reply;
        ok = sendAll(fd, std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n", deadline) &&
             receive(fd, reply, "\r\n", deadline) && reply.rfind("OK ", 0) == 0;
        // Without this, the next receive would take the old "OK" line for the answer to Hello,
        // since with an empty end any byte will do.
        reply.clear();
        ok = ok && sendAll(fd, "BEGIN\r\n" + helloMessage(), deadline) && receive(fd, reply, "", deadline);
    }
    ::close(fd);
    return ok;
}

}  // namespace

std::string sessionBusAddress() {
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return a;
    // As the bus library looks for it when the address is not set.
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) {
        const std::string path = std::string(dir) + "/bus";
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid())
            return "unix:path=" + path;
    }
    return {};
}

// All entries share one deadline, so a silent first entry leaves less time for the next ones.
bool busAnswers(const std::string& address, Clock::time_point deadline) {
    std::size_t pos = 0;
    while (pos <= address.size()) {
        const std::size_t end = std::min(address.find(';', pos), address.size());
        if (entryAnswers(address.substr(pos, end - pos), deadline)) return true;
        pos = end + 1;
    }
    return false;
}

// Owned jointly by the check and its thread, so it outlives whichever ends first. The mutex guards
// both flags.
struct SessionBusCheck::State {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool answered = false;
};

SessionBusCheck::SessionBusCheck() : state_(std::make_shared<State>()) {
    const std::string address = sessionBusAddress();
    if (address.empty()) {
        // With no address there is nothing to wait for: answered() returns false at once.
        state_->finished = true;
        return;
    }
    // Left to finish on its own: it ends by its deadline whatever the bus does.
    std::thread([state = state_, address] {
        // Asked before the lock is taken; holding it meanwhile would keep answered() from
        // returning at its deadline.
        const bool answered = busAnswers(address, Clock::now() + kAskFor);
        std::lock_guard lock(state->mutex);
        state->finished = true;
        state->answered = answered;
        state->done.notify_all();
    }).detach();
}

SessionBusCheck::~SessionBusCheck() = default;

bool SessionBusCheck::answered(Clock::time_point deadline) {
    std::unique_lock lock(state_->mutex);
    // The condition also covers a thread that finished before the wait began. At the deadline the
    // result is still false, though a later call may find it true.
    state_->done.wait_until(lock, deadline, [this] { return state_->finished; });
    return state_->answered;
}

bool SessionBusCheck::keepOnlyIfAnswered(Clock::time_point deadline) {
    if (answered(deadline)) return true;
    // An address of no transport: every connection fails at once, quietly.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    return false;
}

// started_ is declared before check_, so the clock is read before the asking begins.
SessionBusGuard::SessionBusGuard() : started_(Clock::now()) {}

void SessionBusGuard::beforeApplication() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // The time counts from the guard's construction: if 180 ms have passed since, this waits 70 ms
    // at most.
    check_.keepOnlyIfAnswered(started_ + kAnswerTime);
#endif
}

void SessionBusGuard::beforeFirstWindow() {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    check_.keepOnlyIfAnswered(started_ + kAnswerTime);
#endif
}

}  // namespace kestu
