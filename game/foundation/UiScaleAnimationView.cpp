/*
 * Builds scale tweens relative to the scale captured by InitializeInternal, which must run before
 * the other two methods.
 */
#include "game/foundation/UiScaleAnimationView.h"

#include "engine/core/Transform.h"

void UiScaleAnimationView::InitializeInternal() {
    // Captured once, so initialising again in mid-animation keeps the original size.
    if (!startScale) startScale = transform()->localScale();
}

void UiScaleAnimationView::RewindInternal() { transform()->SetLocalScale(*startScale * fromMultiplier); }

Tween UiScaleAnimationView::PlayInternal(bool forward) {
    const Vector3 target = *startScale * (forward ? toMultiplier : fromMultiplier);
    if (punch) return Tween::PunchScale(transform(), target, duration, 10, 1.f);
    return Tween::Scale(transform(), target, duration);
}
