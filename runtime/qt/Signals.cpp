// Termination signals: the handler only writes a byte: the event loop reads
// it and ends the program the ordinary way. A watcher thread makes sure of the
// end when the main thread cannot get there (still loading the toolkit, or
// held inside a library call): the window system and sound server clean up
// after a closed connection, so an exit without the usual teardown loses
// nothing the program has not saved by then.
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "runtime/qt/Termination.h"

namespace kestu {

namespace {

int g_signalPipe[2] = {-1, -1};
sem_t g_signalled;
std::atomic<bool> g_caught{false};
long long g_graceNanoseconds = 0;

void onSignal(int) {
    const int saved = errno;
    const char c = 1;
    [[maybe_unused]] auto n = ::write(g_signalPipe[1], &c, 1);
    sem_post(&g_signalled);
    errno = saved;
}

void* watchEnd(void*) {
    while (sem_wait(&g_signalled) != 0) {
    }
    timespec left{time_t(g_graceNanoseconds / 1'000'000'000), long(g_graceNanoseconds % 1'000'000'000)};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    _exit(0);
}

}  // namespace

void catchTerminationSignals(std::chrono::milliseconds grace) {
    if (g_caught.exchange(true)) return;
    g_graceNanoseconds = std::chrono::nanoseconds(grace).count();
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
    // A flood of signals must never block the handler.
    ::fcntl(g_signalPipe[1], F_SETFL, ::fcntl(g_signalPipe[1], F_GETFL) | O_NONBLOCK);
    sem_init(&g_signalled, 0, 0);
    // The watcher takes no signal itself: handlers run on the other threads.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attr, 64 * 1024);
    pthread_t watcher;
    pthread_create(&watcher, &attr, watchEnd, nullptr);
    pthread_attr_destroy(&attr);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);

    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
}

void onTerminationSignal(QObject* context, std::function<void()> act) {
    catchTerminationSignals();
    if (g_signalPipe[0] < 0) return;
    // A signal caught before this waits in the pipe and acts as soon as the
    // event loop runs.
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [act = std::move(act)] {
        char c;
        [[maybe_unused]] auto n = ::read(g_signalPipe[0], &c, 1);
        act();
    });
}

}  // namespace kestu
