// Termination signals (SIGINT, SIGTERM, SIGHUP) caught from the first moment
// of a program and turned into an ordinary step of its event loop. A watcher
// thread ends the program within a grace period whatever the main thread
// does, so that a program held inside a library call still ends.
#pragma once

#include <chrono>
#include <functional>

class QObject;

namespace kestu {

// How long the event loop gets, after a signal, before the watcher ends the
// program with status 0.
inline constexpr std::chrono::milliseconds kTerminationGrace{450};

// Catches the signals; they wait until onTerminationSignal can act on them.
// The grace is fixed by the first call.
void catchTerminationSignals(std::chrono::milliseconds grace = kTerminationGrace);

// Runs `act` in the event loop, in the thread of `context`, when a signal is
// caught (also one caught before this call). Once per program.
void onTerminationSignal(QObject* context, std::function<void()> act);

}  // namespace kestu
