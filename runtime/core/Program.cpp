/*
 * Runs a program's screens and allows one modal run at a time. ShowModal records the screen in
 * modal_, which blocked() reads to refuse the others, then stays in the platform's nested loop
 * until Close ends it. Only after that loop does it run OnClose, hide the screen and hand
 * activation back. Closing the main screen sets ending_, which makes a modal run skip its OnClose.
 * Handlers run here go through dispatch, where a std::exception becomes an error box.
 */
#include "runtime/core/Program.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>

#include "runtime/core/Keys.h"

namespace kestu {

std::string errorBoxText(const std::string& message) {
    if (message.empty()) return message;
    const auto last = static_cast<unsigned char>(message.back());
    // Compares character codes, so "Stop!" stays as it is while "Stop?" becomes "Stop?.". The
    // unsigned cast makes the bytes of non-ASCII letters count as high, so they get the full stop
    // too.
    return last <= '.' ? message : message + ".";
}

// "/opt/LESSONS.v2.exe" gives "Lessons"; without a slash, npos + 1 wraps to 0 and the whole path
// is taken.
std::string applicationTitle(const std::string& programPath) {
    std::string name = programPath.substr(programPath.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

Program::Program(Platform& platform, std::string title, std::span<const EmbeddedPicture> pictures)
    : platform_(platform), title_(std::move(title)), pictures_(pictures) {}

Program::~Program() = default;

const EmbeddedPicture* Program::picture(const char* key) const {
    // A binary search: pictures_ must be sorted by key in strcmp order, or keys that are present
    // may not be found.
    auto it = std::lower_bound(pictures_.begin(), pictures_.end(), key,
                               [](const EmbeddedPicture& p, const char* k) { return std::strcmp(p.key, k) < 0; });
    return it != pictures_.end() && std::strcmp(it->key, key) == 0 ? &*it : nullptr;
}

Screen* Program::find(std::string_view cls) const {
    for (const auto& s : screens_)
        if (s->table().cls == cls) return s.get();
    return nullptr;
}

void Program::start() { Show(mainScreen()); }

void Program::Show(Screen& screen) {
    if (!screen.shown()) platform_.showScreen(screen);
}

void Program::Hide(Screen& screen) {
    if (screen.shown()) platform_.hideScreen(screen);
}

bool Program::blocked(const Screen& screen) const { return modal_ && modal_ != &screen; }

Screen* Program::activeScreen() const {
    if (modal_) return modal_;
    return screens_.empty() ? nullptr : screens_.front().get();
}

void Program::cancelCaptures() {
    for (auto& s : screens_) s->cancelCapture();
}

void Program::dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        cancelCaptures();
        platform_.errorBox(title_, errorBoxText(e.what()));
    }
}

void Program::ShowModal(Screen& screen) {
    if (ending_ || modal_) return;
    Hide(screen);
    cancelCaptures();
    Screen* previous = platform_.activeScreen();
    // Every other screen is blocked from here on: blocked() refuses their input.
    modal_ = &screen;
    platform_.showScreen(screen);
    platform_.activateScreen(screen);
    if (screen.OnActivate) dispatch(screen.OnActivate);

    // An error thrown through the run still ends it: the screen is hidden and
    // the others take input again before the error reaches the error box.
    struct EndRun {
        Program& program;
        Screen& screen;
        // The count at the start lets the destructor tell an error thrown during this run from one
        // already in flight; on a normal return it leaves the clean-up to the code below.
        int unwinding = std::uncaught_exceptions();
        ~EndRun() {
            if (std::uncaught_exceptions() <= unwinding) return;
            program.modal_ = nullptr;
            program.Hide(screen);
        }
    } endRun{*this, screen};
    if (!ending_) {
        ++modalRuns_;
        if (keyOpening_) {
            // Only the section the key's click opens; one it opens in turn is the learner's next key's.
            keyOpening_ = false;
            openedFromKeys(screen);
        }
        platform_.runModalLoop(screen);
    }

    // A close of the main screen ends the run without the screen's close handler.
    if (!ending_ && screen.OnClose) dispatch(screen.OnClose);
    // Read before Hide, after which the screen no longer counts as shown.
    const bool wasActive = screen.shown() && platform_.activeScreen() == &screen;
    modal_ = nullptr;
    Hide(screen);
    if (!ending_ && previous && previous->shown() && (wasActive || platform_.activeScreen() == nullptr))
        platform_.activateScreen(*previous);
}

void Program::Close(Screen& screen) {
    if (&screen == &mainScreen()) {
        if (ending_) return;
        ending_ = true;
        if (modal_) platform_.exitModalLoop();
        platform_.quit();
    } else if (&screen == modal_) {
        // Only the loop ends here; ShowModal, once it resumes, runs OnClose and hides the screen.
        platform_.exitModalLoop();
    } else {
        Hide(screen);
    }
}

}  // namespace kestu
