// Base of the reusable interface animations (fade, move, scale) that screens
// play forward to show and backward to hide, alone or one after another
// through an AnimationSequenceController.
//
//   view->Rewind(true);                  // start state, element shown
//   view->Play(false, true).Then(this, [this] { OnShown(); });
//
// A play counts as finished once `blockModifier` of its `duration` has
// passed in game time (80 % by default), before the tween itself ends, so
// consecutive views of a sequence overlap slightly.
#pragma once
#include "engine/core/Component.h"
#include "engine/promise/Promise.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/CachedComponentModel.h"

class AbstractAnimationView : public Component {
public:
    CachedComponentModel<::RectTransform> RectTransform;  // the animated element
    float duration = 0.1f;
    Ease easeIn = Ease::OutBack;   // playing forward
    Ease easeOut = Ease::InBack;   // playing backward
    float blockModifier = 0.8f;

    // Once: caches the element's rectangle (never adds one), then the view's own set-up.
    void Initialize();
    // Puts the element in its start state at once, activating it when asked.
    void Rewind(bool activate);
    // Plays forward or backward; the promise resolves when the play counts as
    // finished. A play still running is completed first (its promise is then
    // left unresolved: that show or hide was cut short).
    Promise<> Play(bool deactivateOnFinish, bool forward);
    // Ends the play now: deactivates the element when asked, resolves the promise.
    void Finish();

    float Duration() const { return duration; }
    Ease EaseIn() const { return easeIn; }
    Ease EaseOut() const { return easeOut; }
    bool IsPlaying() const { return isPlaying; }

    void Update() override;

protected:
    virtual void InitializeInternal() {}
    virtual void RewindInternal() = 0;
    virtual Tween PlayInternal(bool forward) = 0;

    bool initialized = false;
    bool isPlaying = false;
    float playEndTime = 0.f;
    bool deactivateOnFinish = false;
    Promise<> finishPromise;
};
