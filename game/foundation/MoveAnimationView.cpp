/*
 * Slides an element between three anchored positions: off to one side, its resting place, and off
 * to a side again. Initialising has to happen while the element still sits at rest, because
 * rewinding and playing only use the positions stored then.
 */
#include "game/foundation/MoveAnimationView.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

Vector2 MoveAnimationView::Offset(Directions d) const {
    // One width of the canvas the element lives on, in its own units, so the
    // element starts and ends fully off screen.
    float width = static_cast<float>(Screen::width());
    if (auto* rt = RectTransform.Value())
        if (Canvas* c = rt->rootCanvas()) width = c->rectTransform()->size().x;
    switch (d) {
        case Directions::Left: return {-width, 0.f};
        case Directions::Right: return {width, 0.f};
        case Directions::Top:
        case Directions::Bottom: break;
    }
    // Top and Bottom give a zero offset, so that end of the slide coincides with the resting
    // place.
    Debug::LogError("MoveAnimationView: the directions Top and Bottom are not implemented (" + gameObject()->name() + ")");
    return {};
}

void MoveAnimationView::InitializeInternal() {
    auto* rt = RectTransform.Value();
    if (!rt) return;
    currentPos = rt->anchoredPosition();
    // With a canvas 1080 wide and the element resting at x 100, Left puts inPos at x -980.
    inPos = currentPos + Offset(inPosition);
    outPos = currentPos + Offset(outPosition);
}

void MoveAnimationView::RewindInternal() {
    if (auto* rt = RectTransform.Value()) rt->SetAnchoredPosition(inPos);
}

Tween MoveAnimationView::PlayInternal(bool forward) {
    ::RectTransform* rt = RectTransform.Value();
    if (!rt) return {};
    // The tween starts from wherever the element is, so a forward play enters from the side only
    // after a rewind.
    return Tween::To([rt] { return rt->anchoredPosition(); }, [rt](const Vector2& p) { rt->SetAnchoredPosition(p); },
                     forward ? currentPos : outPos, duration)
        .SetTarget(rt);
}
