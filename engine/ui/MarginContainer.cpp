/*
 * Insets the children, which all share one inner rectangle; measuring and placing both go through
 * EffectiveMargins, so an override changes them together.
 */
#include "engine/ui/MarginContainer.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

void MarginContainer::SetMargins(const Margins& m) {
    if (m == m_Margins) return;
    m_Margins = m;
    SettingChanged();
}

Vector2 MarginContainer::ComputeMinimumSize() {
    Vector2 m;
    for (RectTransform* c : LayoutChildren()) {
        Vector2 cm = c->minimumSize();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    Margins e = EffectiveMargins();
    return {m.x + e.left + e.right, m.y + e.top + e.bottom};
}

void MarginContainer::Sort(const Rect& area) {
    Margins e = EffectiveMargins();
    // y starts at the bottom margin because rectangles extend upwards; margins larger than the
    // area leave a size of zero.
    Rect inner{area.x + e.left, area.y + e.bottom, std::max(0.f, area.width - e.left - e.right),
               std::max(0.f, area.height - e.top - e.bottom)};
    for (RectTransform* c : LayoutChildren()) FitChild(c, inner);
}
