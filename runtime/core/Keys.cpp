#include "runtime/core/Keys.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "runtime/core/FocusRing.h"
#include "runtime/core/Program.h"
#include "runtime/core/Screen.h"

namespace kestu {

namespace {

// Enough for the menu's pages within pages; older clicks are forgotten.
constexpr std::size_t kOpenersKept = 8;

// Marks the program as running a key's click for as long as the click runs,
// an error thrown through it included.
class KeyOpening {
public:
    explicit KeyOpening(Program& program) : program_(program), outer_(program.keyOpening()) {
        program.setKeyOpening(true);
    }
    ~KeyOpening() { program_.setKeyOpening(outer_); }
    KeyOpening(const KeyOpening&) = delete;
    KeyOpening& operator=(const KeyOpening&) = delete;

private:
    Program& program_;
    bool outer_;
};

bool anyKept(const std::vector<Element*>& before, const std::vector<Element*>& now) {
    return std::any_of(now.begin(), now.end(),
                       [&](Element* e) { return std::find(before.begin(), before.end(), e) != before.end(); });
}

void land(Screen& screen, const KeyRow& row) {
    switch (row.lands) {
        case Landing::Stays:
        case Landing::Reached:  // the step itself moved it there
        case Landing::Gone:
            return;
        case Landing::FirstStop:
            screen.focusFirst();
            return;
        case Landing::Opener:
            break;
    }
    if (row.outcome == KeyOutcome::SectionRan) {
        // On the item that opened it, as the hand resting there finds it again.
        const Element* f = screen.focused();
        if (f && !f->Visible() && !screen.refocus()) screen.focusFirst();
        return;
    }
    // Back a level: on the line whose click opened the level just left, the
    // latest the learner's keys clicked that is a stop again; the levels
    // above it are left.
    auto& clicked = screen.pageOpeners();
    for (std::size_t i = clicked.size() >= 1 ? clicked.size() - 1 : 0; i-- > 0;)
        if (screen.focusAtPlaceOf(*clicked[i])) {
            clicked.erase(clicked.begin() + static_cast<std::ptrdiff_t>(i), clicked.end());
            return;
        }
    screen.focusFirst();
}

void shown(Screen& screen, KeyDone& done) {
    done.ringAfter = ringRect(screen);
    if (ScreenHost* host = screen.host()) host->ringMoved(done.ringBefore, done.ringAfter);
}

}  // namespace

KeyDone pressKey(Screen& screen, Key key) {
    Program& program = screen.program();
    KeyDone done;
    done.ringBefore = ringRect(screen);
    const KeyStep step = stepOf(key);
    KeyOutcome outcome = KeyOutcome::Nothing;
    const Element* clicked = nullptr;
    if (program.blocked(screen)) {
        outcome = KeyOutcome::Blocked;
    } else if (step == KeyStep::Move) {
        outcome = screen.focusNext(key == Key::ShiftTab) ? KeyOutcome::Moved : KeyOutcome::Nothing;
    } else if (step == KeyStep::Read) {
        outcome = screen.readNext(key == Key::PreviousText) ? KeyOutcome::Moved : KeyOutcome::Nothing;
    } else {
        const std::vector<Element*> stopsBefore = screen.focusStops();
        const unsigned runs = program.modalRuns();
        bool did = false;
        {
            const KeyOpening opening(program);  // a section the click opens runs in here
            switch (step) {
            case KeyStep::Click: did = screen.clickFocused(); break;
            case KeyStep::Back: did = screen.goBack(); break;
            case KeyStep::Page: did = screen.turnPage(key == Key::PageForward); break;
            case KeyStep::Move:
            case KeyStep::Read: break;
            }
        }
        // The program ends: nothing is left to focus.
        if (program.ending()) return done;
        clicked = screen.focused();
        if (did && clicked) {
            auto& opened = screen.pageOpeners();
            if (opened.size() == kOpenersKept) opened.erase(opened.begin());
            opened.push_back(clicked);
        }
        const bool gone = !clicked || !clicked->Visible();
        if (!did && step == KeyStep::Back && &screen != &program.mainScreen()) {
            // A section with no return arrow shown closes, as by its close box.
            program.Close(screen);
            outcome = KeyOutcome::Closed;
        } else if (!did) {
            outcome = KeyOutcome::Nothing;
        } else if (program.modalRuns() != runs) {
            outcome = KeyOutcome::SectionRan;
        } else if (gone && !anyKept(stopsBefore, screen.focusStops())) {
            outcome = KeyOutcome::NewPage;
        } else {
            outcome = KeyOutcome::Clicked;
        }
    }
    const KeyRow* row = findKey(step, outcome);
    if (!row) throw std::logic_error("no key row for the step and what it came to");
    done.row = row;
    land(screen, *row);
    if (row->ring & ring::Show) screen.showRing(true);
    shown(screen, done);
    return done;
}

void openedFromKeys(Screen& section) {
    const KeyRow& row = *findKey(KeyStep::Click, KeyOutcome::Opened);
    KeyDone done;
    done.row = &row;
    done.ringBefore = ringRect(section);
    land(section, row);
    if (row.ring & ring::Show) section.showRing(true);
    shown(section, done);
}

}  // namespace kestu
