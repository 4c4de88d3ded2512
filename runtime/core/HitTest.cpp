/*
 * Takes a point through the gates of one rule row: the client area, then the controls above the
 * pictures, then the elements. The code branches only on the row's fields, so a purpose changes
 * its behaviour in the table and not here.
 */
#include "runtime/core/HitTest.h"

namespace kestu {

const HitRule& hitRule(HitPurpose purpose) {
    for (const HitRule& rule : kHitRules)
        if (rule.purpose == purpose) return rule;
    // A purpose without a row falls back to the Pointer rule.
    return kHitRules[0];
}

bool canHit(const Element& e, const HitRule& rule) {
    return e.Visible() && (!rule.enabledOnly || e.Enabled()) && (!rule.textsOnly || e.hasTexts());
}

Rect hitArea(const Element& e, const HitRule& rule) {
    return rule.area == HitArea::Painted ? e.paintedArea() : e.rect();
}

bool blocksHits(const Control& c, const HitRule& rule) {
    return c.Visible() && (rule.blockedBy == HitBlock::AnyControl || c.kind() == ControlKind::TextBox);
}

const Element* hitTest(const Screen& screen, int x, int y, HitPurpose purpose) {
    const HitRule& rule = hitRule(purpose);
    if (rule.clientOnly && !Rect{0, 0, screen.clientWidth(), screen.clientHeight()}.contains(x, y)) return nullptr;
    for (const auto& c : screen.controls())
        if (blocksHits(*c, rule) && c->rect().contains(x, y)) return nullptr;
    const auto& elements = screen.elements();
    // The list runs from bottom to top, so the walk goes backwards.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (canHit(**it, rule) && hitArea(**it, rule).contains(x, y)) return it->get();
    return nullptr;
}

}  // namespace kestu
