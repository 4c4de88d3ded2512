// The window's copy written off its thread: the window posts the text, a
// thread of its own writes and syncs it, one write at a time, and only the
// latest text posted is written. A save the learner asks for does not go
// through here: it stays synchronous (writeLetter).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "letters/Autosave.h"

namespace kestu::letters {

class AutosaveWriter {
public:
    // What one request came to. `serial` counts the requests posted (post and
    // remove both), so a caller can tell which one a result is for.
    struct Result {
        unsigned long long serial = 0;
        bool removed = false;  // a remove, not a write
        int err = 0;           // 0: done
        std::string why;       // the reason when err != 0 (a refused folder names it)
    };
    // Called on the writer's thread after each request done (last() and
    // path() already tell it; flush() returns only after it), outside the
    // writer's lock; a window passes it on to its own thread. It must not
    // call flush().
    using Report = std::function<void(const Result&)>;

    explicit AutosaveWriter(std::string folder = autosaveFolder(), Report report = {});
    // Writes what is still posted, then ends the thread.
    ~AutosaveWriter();
    AutosaveWriter(const AutosaveWriter&) = delete;
    AutosaveWriter& operator=(const AutosaveWriter&) = delete;

    // Asks for the copy to hold this text; a request not yet started is
    // replaced. Returns the request's serial.
    unsigned long long post(AutosaveOrigin origin, std::string text, AutosaveBase base = {});
    // Asks for the copy to go (after anything posted before); replaces a
    // request not yet started. Returns its serial.
    unsigned long long remove();
    // Waits until every request posted so far is done and reported. 0 when
    // the last one succeeded, else its code.
    int flush();
    // The latest result, without waiting (serial 0: none yet).
    Result last() const;
    // The copy's path once written ("" before).
    std::string path() const;
    const std::string& folder() const { return folder_; }

private:
    struct Request {
        unsigned long long serial = 0;
        bool remove = false;
        AutosaveOrigin origin;
        std::string text;
        AutosaveBase base;
    };
    void run();

    const std::string folder_;
    Report report_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a request, or the end
    std::condition_variable done_;  // a request done
    std::optional<Request> pending_;
    unsigned long long posted_ = 0;
    unsigned long long finished_ = 0;  // every request up to this one is done
    Result last_;
    std::string path_;
    bool stop_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace kestu::letters
