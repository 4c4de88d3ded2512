/*
 * Writes autosave copies on a thread of its own, so that the posting thread does not wait for the
 * disk. post() and remove() leave one request under the mutex, replacing one not yet started;
 * run() carries it out with the mutex released, then publishes the result and path. flush() waits
 * for the newest request known when it is called.
 */
#include "letters/AutosaveWriter.h"

namespace kestu::letters {

// run() may start at once, so the members it uses must be declared before thread_ in the class.
AutosaveWriter::AutosaveWriter(std::string folder, Report report)
    : folder_(std::move(folder)), report_(std::move(report)), thread_([this] { run(); }) {}

AutosaveWriter::~AutosaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

unsigned long long AutosaveWriter::post(AutosaveOrigin origin, std::string text, AutosaveBase base) {
    unsigned long long serial;
    {
        std::lock_guard lock(mutex_);
        serial = ++posted_;
        pending_ = Request{serial, false, std::move(origin), std::move(text), std::move(base)};
    }
    wake_.notify_all();
    return serial;
}

unsigned long long AutosaveWriter::remove() {
    unsigned long long serial;
    {
        std::lock_guard lock(mutex_);
        serial = ++posted_;
        pending_ = Request{serial, true, {}, {}, {}};
    }
    wake_.notify_all();
    return serial;
}

int AutosaveWriter::flush() {
    std::unique_lock lock(mutex_);
    const unsigned long long wanted = posted_;
    // The >= matters when requests are replaced: if 3 overwrites 2, finished_ goes from 1 to 3 and
    // never equals 2.
    done_.wait(lock, [&] { return finished_ >= wanted; });
    return last_.err;
}

AutosaveWriter::Result AutosaveWriter::last() const {
    std::lock_guard lock(mutex_);
    return last_;
}

std::string AutosaveWriter::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

void AutosaveWriter::run() {
    // The slot lives on this thread alone: its lock, its files.
    AutosaveSlot slot(folder_);
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return pending_.has_value() || stop_; });
        if (!pending_) break;  // stopped with nothing left to write
        Request request = std::move(*pending_);
        pending_.reset();
        lock.unlock();

        Result result;
        result.serial = request.serial;
        result.removed = request.remove;
        if (request.remove) {
            slot.remove();
        } else if (!slot.write(request.origin, request.base, request.text, result.err, &result.why) &&
                   result.why.empty()) {
            result.why = "cannot write the copy in " + folder_;
        }
        lock.lock();
        last_ = result;
        path_ = slot.path();
        // Called without the mutex, so the report may use post() or last(). flush() there would
        // wait forever, as finished_ moves only after the report returns.
        if (report_) {
            lock.unlock();
            report_(result);
            lock.lock();
        }
        // A request replaced before it started is done as well: its text was
        // never to be written.
        finished_ = request.serial;
        done_.notify_all();
    }
}

}  // namespace kestu::letters
