// Pointer routing as a state machine, written once as data: the screen runs
// these rows, and the routing test replays every row by name.
//
// "Armed": the left button is down and its release may click. "Held": the left
// button is down from the second press of a double click, which never clicks.
// Only the left button captures; right, middle and side buttons never click or
// capture, and moves while only they are down go to the element under the
// pointer. The pointer shape is recomputed at a move only while no button at
// all is down.
#pragma once

#include <cstdint>

namespace kestu {

enum class RouteState : std::uint8_t { Idle, Armed, Held };

enum class RouteEvent : std::uint8_t {
    Move,
    LeftPress,
    LeftPressDouble,  // second press of a double click
    LeftRelease,
    OtherPress,  // right, middle or a side button
    OtherRelease,
    Cancel,  // a modal run or an error box begins
};

namespace route {
enum : std::uint8_t {
    TargetMove = 1,     // MouseMove of the topmost visible, enabled element at the point
    Cursor = 2,         // recompute the pointer shape there, unless a button is down
    Capture = 4,        // the element at the point captures the pointer (none on bare screen)
    CapturedMove = 8,   // MouseMove of the captured element, whatever its state now
    EndCapture = 16,    // the capture ends
    ClickInside = 32,   // then the element that had it clicks, if the point lies in its rectangle
};
}  // namespace route

struct RouteRow {
    const char* name;
    RouteState state;
    RouteEvent event;
    std::uint8_t actions;
    RouteState next;
};

// A state and event missing here change nothing (a left press while the left
// button is already down, say).
inline constexpr RouteRow kRouting[] = {
    // name                    state               event                        actions                                    next
    {"IdleMove",               RouteState::Idle,  RouteEvent::Move,            route::TargetMove | route::Cursor,          RouteState::Idle},
    {"IdleLeftPress",          RouteState::Idle,  RouteEvent::LeftPress,       route::Capture,                             RouteState::Armed},
    {"IdleLeftPressDouble",    RouteState::Idle,  RouteEvent::LeftPressDouble, route::Capture,                             RouteState::Held},
    {"IdleLeftRelease",        RouteState::Idle,  RouteEvent::LeftRelease,     0,                                          RouteState::Idle},
    {"IdleOtherPress",         RouteState::Idle,  RouteEvent::OtherPress,      0,                                          RouteState::Idle},
    {"IdleOtherRelease",       RouteState::Idle,  RouteEvent::OtherRelease,    0,                                          RouteState::Idle},
    {"IdleCancel",             RouteState::Idle,  RouteEvent::Cancel,          0,                                          RouteState::Idle},
    {"ArmedMove",              RouteState::Armed, RouteEvent::Move,            route::CapturedMove,                        RouteState::Armed},
    {"ArmedLeftRelease",       RouteState::Armed, RouteEvent::LeftRelease,     route::EndCapture | route::ClickInside,     RouteState::Idle},
    {"ArmedOtherPress",        RouteState::Armed, RouteEvent::OtherPress,      0,                                          RouteState::Armed},
    {"ArmedOtherRelease",      RouteState::Armed, RouteEvent::OtherRelease,    0,                                          RouteState::Armed},
    {"ArmedCancel",            RouteState::Armed, RouteEvent::Cancel,          route::EndCapture,                          RouteState::Idle},
    {"HeldMove",               RouteState::Held,  RouteEvent::Move,            route::CapturedMove,                        RouteState::Held},
    {"HeldLeftRelease",        RouteState::Held,  RouteEvent::LeftRelease,     route::EndCapture,                          RouteState::Idle},
    {"HeldOtherPress",         RouteState::Held,  RouteEvent::OtherPress,      0,                                          RouteState::Held},
    {"HeldOtherRelease",       RouteState::Held,  RouteEvent::OtherRelease,    0,                                          RouteState::Held},
    {"HeldCancel",             RouteState::Held,  RouteEvent::Cancel,          route::EndCapture,                          RouteState::Idle},
};

constexpr const RouteRow* findRoute(RouteState state, RouteEvent event) {
    for (const RouteRow& row : kRouting)
        if (row.state == state && row.event == event) return &row;
    return nullptr;
}

}  // namespace kestu
