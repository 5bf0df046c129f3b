/*
 * Scales the graphic's original alpha by from or to, preferring the image over the text.
 */
#include "game/foundation/FadeAnimationView.h"

Graphic* FadeAnimationView::Target() const {
    if (auto* image = Image.Value()) return image;
    return Text.Value();
}

void FadeAnimationView::InitializeInternal() {
    Image.Initialize(this, false);
    Text.Initialize(this, false);
    // Captured once, before this view's first fade: with an original alpha of 0.5 and to = 1, a
    // forward play ends at 0.5.
    if (!startValue)
        if (Graphic* g = Target()) startValue = g->color;
}

void FadeAnimationView::RewindInternal() {
    Graphic* g = Target();
    if (!g || !startValue) return;
    g->color = startValue->WithAlpha(startValue->a * from);
}

Tween FadeAnimationView::PlayInternal(bool forward) {
    Graphic* g = Target();
    if (!g || !startValue) return {};
    return Tween::Fade(g, startValue->a * (forward ? to : from), duration);
}
