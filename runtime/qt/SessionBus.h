// Whether the desktop's session bus answers. Qt's screen-reader bridge and
// the sound library connect to it on the thread that calls them, and wait for
// its answer as long as the bus library lets them (25 s): a bus that takes
// connections but never answers, as a stopped daemon does, would hold the
// program that long. So the program asks the bus itself first, on a thread
// of its own, and hides a bus that has not answered in time.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace kestu {

class SessionBusCheck {
public:
    // Starts asking the bus at once.
    SessionBusCheck();
    ~SessionBusCheck();
    SessionBusCheck(const SessionBusCheck&) = delete;
    SessionBusCheck& operator=(const SessionBusCheck&) = delete;

    // True when the bus has answered, waiting until the deadline at most.
    bool answered(std::chrono::steady_clock::time_point deadline);
    // Unless it has answered by the deadline, points the process's libraries
    // at no bus at all, so that they give up at once instead of waiting.
    // Returns whether the bus is kept.
    bool keepOnlyIfAnswered(std::chrono::steady_clock::time_point deadline);

private:
    struct State;
    std::shared_ptr<State> state_;
};

// The session bus address the bus library would use, or empty when it would
// have to start a bus of its own (which also takes a while).
std::string sessionBusAddress();

// The programs' guard: the bus asked from the program's start on its own
// thread, and judged before anything of the toolkit may connect to it: before
// the application object from Qt 6.5 (its desktop services connect while it
// is made), else before the first window is shown and before any widget
// whose accessibility may reach for the bus (a list view's does). A bus that has not answered by then is left
// out of this run rather than keep the window from the learner.
class SessionBusGuard {
public:
    // From the start, the most the bus may take to answer.
    static constexpr auto kAnswerTime = std::chrono::milliseconds(250);

    SessionBusGuard();
    // Call both, at those two moments; the one that fits the toolkit judges.
    void beforeApplication();
    void beforeFirstWindow();

private:
    std::chrono::steady_clock::time_point started_;
    SessionBusCheck check_;
};

// Asks the bus at a D-Bus address to authenticate this process and say hello;
// true when it answered both before the deadline. Only local sockets are asked.
bool busAnswers(const std::string& address, std::chrono::steady_clock::time_point deadline);

}  // namespace kestu
