/*
 * Gives every participating child a rectangle of exactly its minimum size around the area's
 * middle, so several children overlap and one larger than the area sticks out equally on both
 * sides.
 */
#include "engine/ui/CenterContainer.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

Vector2 CenterContainer::ComputeMinimumSize() {
    Vector2 m;
    for (RectTransform* c : LayoutChildren()) {
        Vector2 cm = c->minimumSize();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    return m;
}

void CenterContainer::Sort(const Rect& area) {
    Vector2 centre = area.center();
    for (RectTransform* c : LayoutChildren()) {
        Vector2 m = c->minimumSize();
        c->SetLayoutRect({centre.x - m.x * 0.5f, centre.y - m.y * 0.5f, m.x, m.y});
    }
}
