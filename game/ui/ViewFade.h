// The fade both kinds of views share (View<T> and MetaView<T>): the group's
// alpha follows the unscaled time since the fade began, so a view fades at
// time scale 0 too, and its controls wake only once it is fully in.
#pragma once
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace ViewFade {

// A fade begins: nothing under the group takes a tap until it has ended.
inline void Begin(CanvasGroup* group) {
    if (!group) return;
    group->interactable = false;
    group->blocksRaycasts = false;
}

// One frame of a fade towards shown (`in`) or hidden; true on the frame it
// ends, when the group is left fully in (taking taps) or fully out. A fade
// of length 0 ends on its first step, without dividing by it.
inline bool Step(CanvasGroup* group, bool in, float startTime, float duration) {
    const float t = duration > 0.f ? (Time::unscaledTime() - startTime) / duration : 1.f;
    if (t < 1.f) {
        if (group) group->alpha = in ? t : 1.f - t;
        return false;
    }
    if (group) {
        group->alpha = in ? 1.f : 0.f;
        group->interactable = in;
        group->blocksRaycasts = in;
    }
    return true;
}

}  // namespace ViewFade
