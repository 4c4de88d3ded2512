// Keys as a rule table, written once: pressKey runs these rows, and the key
// test replays every row by name.
//
// A key takes one step: Tab and Shift+Tab move the focus; Return and Space
// click the focused stop; Escape clicks the screen's return arrow, and on a
// section with none shown closes it; the page keys click the screen's page
// arrows or numbers. What the step came to picks the row; the row says where
// the focus lands and whether the ring shows. A blocked screen (a section
// runs over it) takes no key at all, so its ring stays as it was.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/core/Tables.h"

namespace kestu {

class Screen;

enum class Key : std::uint8_t {
    Tab,
    ShiftTab,
    Return,  // Enter too
    Space,
    Escape,
    PageBack,      // Left, Page Up
    PageForward,   // Right, Page Down
    NextText,      // F6: the next picture that carries text, for its translation
    PreviousText,  // Shift+F6
};

// The key's step. Read moves a reading ring among the pictures that carry
// text, without the pointer: reading hovers nothing, so it changes nothing on
// the screen; Tab stays for what can be clicked, as a screen reader's user
// expects, and F1 translates the picture the reading ring is on.
enum class KeyStep : std::uint8_t { Move, Click, Back, Page, Read };

constexpr KeyStep stepOf(Key key) {
    switch (key) {
    case Key::Tab:
    case Key::ShiftTab: return KeyStep::Move;
    case Key::Return:
    case Key::Space: return KeyStep::Click;
    case Key::Escape: return KeyStep::Back;
    case Key::PageBack:
    case Key::PageForward: return KeyStep::Page;
    case Key::NextText:
    case Key::PreviousText: return KeyStep::Read;
    }
    return KeyStep::Move;
}

// What the step came to.
enum class KeyOutcome : std::uint8_t {
    Blocked,     // a section runs over the screen: nothing happened
    Nothing,     // no stop to move to, nothing focused, no arrow shown
    Moved,       // the focus moved to another stop
    Clicked,     // a click; the page still shows some of the stops it had
    NewPage,     // a click left none of the page's stops
    SectionRan,  // a click ran a section, which has closed again
    Opened,      // the screen is a section a key's click has just opened
    Closed,      // the section's window closes
};

// Where the focus lands.
enum class Landing : std::uint8_t {
    Stays,      // where it is
    Reached,    // the stop the step moved to or clicked (what the pointer targets there)
    FirstStop,  // the page's first stop, never its close box; nothing moves under the pointer
    // The stop whose click opened what was just left: back from a section, the
    // item the hand rests on again; back a level, the line the learner's keys
    // last clicked to go down it; else the first stop.
    Opener,
    Gone,       // nowhere: the window goes
};

namespace ring {
enum : std::uint8_t {
    Keep = 0,  // the ring stays as it was, shown or not
    Show = 1,  // the learner uses keys: the ring shows
};
}  // namespace ring

struct KeyRow {
    const char* name;
    KeyStep step;
    KeyOutcome outcome;
    Landing lands;
    std::uint8_t ring;
};

// A step and outcome missing here cannot happen.
inline constexpr KeyRow kKeys[] = {
    // name                       step              outcome                  lands               ring
    {"TabOnABlockedScreen",       KeyStep::Move,  KeyOutcome::Blocked,    Landing::Stays,     ring::Keep},
    {"TabWithNoStops",            KeyStep::Move,  KeyOutcome::Nothing,    Landing::Stays,     ring::Keep},
    {"TabMoves",                  KeyStep::Move,  KeyOutcome::Moved,      Landing::Reached,   ring::Show},
    {"ReturnOnABlockedMenu",      KeyStep::Click, KeyOutcome::Blocked,    Landing::Stays,     ring::Keep},
    {"ReturnOnNothing",           KeyStep::Click, KeyOutcome::Nothing,    Landing::Stays,     ring::Show},
    {"ReturnOnTheSamePage",       KeyStep::Click, KeyOutcome::Clicked,    Landing::Reached,   ring::Show},
    {"ANewPage",                  KeyStep::Click, KeyOutcome::NewPage,    Landing::Opener,    ring::Show},
    {"BackFromASection",          KeyStep::Click, KeyOutcome::SectionRan, Landing::Opener,    ring::Show},
    {"ASectionOpenedFromTheKeys", KeyStep::Click, KeyOutcome::Opened,     Landing::FirstStop, ring::Show},
    {"EscapeOnABlockedScreen",    KeyStep::Back,  KeyOutcome::Blocked,    Landing::Stays,     ring::Keep},
    {"EscapeOnTheStartPage",      KeyStep::Back,  KeyOutcome::Nothing,    Landing::Stays,     ring::Keep},
    {"EscapeOnTheSamePage",       KeyStep::Back,  KeyOutcome::Clicked,    Landing::Opener,    ring::Show},
    {"BackFromAPage",             KeyStep::Back,  KeyOutcome::NewPage,    Landing::Opener,    ring::Show},
    {"EscapeClosesASection",      KeyStep::Back,  KeyOutcome::Closed,     Landing::Gone,      ring::Keep},
    {"PageKeyOnABlockedScreen",   KeyStep::Page,  KeyOutcome::Blocked,    Landing::Stays,     ring::Keep},
    {"PageKeyWithNoArrow",        KeyStep::Page,  KeyOutcome::Nothing,    Landing::Stays,     ring::Show},
    {"PageTurned",                KeyStep::Page,  KeyOutcome::Clicked,    Landing::Reached,   ring::Show},
    {"PageTurnedToANewPage",      KeyStep::Page,  KeyOutcome::NewPage,    Landing::FirstStop, ring::Show},
    {"PageKeyRanASection",        KeyStep::Page,  KeyOutcome::SectionRan, Landing::Opener,    ring::Show},
    {"ReadOnABlockedScreen",      KeyStep::Read,  KeyOutcome::Blocked,    Landing::Stays,     ring::Keep},
    {"ReadWithNoText",            KeyStep::Read,  KeyOutcome::Nothing,    Landing::Stays,     ring::Keep},
    {"ReadMoves",                 KeyStep::Read,  KeyOutcome::Moved,      Landing::Reached,   ring::Show},
};

constexpr const KeyRow* findKey(KeyStep step, KeyOutcome outcome) {
    for (const KeyRow& row : kKeys)
        if (row.step == step && row.outcome == outcome) return &row;
    return nullptr;
}

// What a key did: the row it ran, and the ring before and after (none while
// hidden), for the window to repaint and to scroll into view.
struct KeyDone {
    const KeyRow* row = nullptr;
    std::optional<Rect> ringBefore, ringAfter;
};

// The one key function: takes the step, classifies what it came to, and
// lands the focus as the row says. A section the step opens runs inside it.
KeyDone pressKey(Screen& screen, Key key);

// The row for a section a key's click has just opened, run by the program
// before the section waits for input.
void openedFromKeys(Screen& section);

}  // namespace kestu
