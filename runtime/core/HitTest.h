// Which element lies under a point, for what the point is for: one function
// over one table of purposes. The pointer routing, the press of the keys and
// of screen readers, the copy and the screen reader's "what is here" all ask it.
#pragma once

#include <cstdint>

#include "runtime/core/Screen.h"

namespace kestu {

enum class HitPurpose : std::uint8_t {
    Pointer,  // the routing's target: events, capture, the cursor
    Press,    // where a press made for the learner (keys, screen readers) lands
    Copy,     // the picture whose texts a copy takes
    Reader,   // the picture a screen reader names at a point
};

// Which part of an element holds the point.
enum class HitArea : std::uint8_t {
    Rectangle,  // its whole rectangle, as the pointer meets it
    Painted,    // only what its picture paints, as the learner sees it
};

// What above every picture takes the point first, so that no element is hit there.
enum class HitBlock : std::uint8_t {
    AnyControl,  // every visible control
    TextBox,     // a visible text box, which copies and reads itself
};

struct HitRule {
    const char* name;
    HitPurpose purpose;
    HitArea area;
    bool enabledOnly;  // a disabled element lets the point through to what lies beneath
    bool textsOnly;    // a picture without texts lets the point through
    HitBlock blockedBy;
    bool clientOnly;  // beyond the client area nothing is hit
};

// Topmost visible element first, down the stacking order; hidden elements never hold a point.
inline constexpr HitRule kHitRules[] = {
    // name      purpose              area               enabledOnly textsOnly blockedBy             clientOnly
    {"Pointer", HitPurpose::Pointer, HitArea::Rectangle, true,       false,    HitBlock::AnyControl, false},
    {"Press",   HitPurpose::Press,   HitArea::Rectangle, true,       false,    HitBlock::AnyControl, true},
    {"Copy",    HitPurpose::Copy,    HitArea::Rectangle, false,      true,     HitBlock::TextBox,    true},
    {"Reader",  HitPurpose::Reader,  HitArea::Painted,   false,      false,    HitBlock::TextBox,    true},
};

const HitRule& hitRule(HitPurpose purpose);

// The element the point (client coordinates) falls on for the purpose, or none.
const Element* hitTest(const Screen& screen, int x, int y, HitPurpose purpose);

// Whether the element can take a point for the rule at all, and where.
bool canHit(const Element& element, const HitRule& rule);
Rect hitArea(const Element& element, const HitRule& rule);
// Whether the control takes the point before every element.
bool blocksHits(const Control& control, const HitRule& rule);

}  // namespace kestu
