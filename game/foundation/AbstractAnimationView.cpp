/*
 * Runs the common part of an animation: the subclass supplies the tween, while Update watches the
 * clock and calls Finish, which resolves the promise. Rewind and Play both initialise the view
 * first, so callers need not.
 */
#include "game/foundation/AbstractAnimationView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

void AbstractAnimationView::Initialize() {
    if (initialized) return;
    RectTransform.Initialize(this, false);
    InitializeInternal();
    initialized = true;
}

void AbstractAnimationView::Rewind(bool activate) {
    Initialize();
    if (activate) gameObject()->SetActive(true);
    RewindInternal();
}

Promise<> AbstractAnimationView::Play(bool deactivateOnFinish_, bool forward) {
    Initialize();
    deactivateOnFinish = deactivateOnFinish_;
    finishPromise = Promise<>();
    Tweens::Kill(this, true);
    Tween tween = PlayInternal(forward);
    // Filed under the view; the element it moves still bounds its life.
    tween.SetLink(tween.target()).SetEase(forward ? easeIn : easeOut).SetTarget(this);
    isPlaying = true;
    // With the defaults, 0.1 * 0.8 makes the play count as finished after 0.08 s.
    playEndTime = Time::time() + duration * blockModifier;
    return finishPromise;
}

void AbstractAnimationView::Finish() {
    isPlaying = false;
    if (deactivateOnFinish) gameObject()->SetActive(false);
    // The copy keeps hold of this play's promise even if a listener calls Play and replaces
    // finishPromise.
    Promise<> done = finishPromise;
    if (done.IsPending()) done.Resolve();
}

void AbstractAnimationView::Update() {
    if (isPlaying && Time::time() >= playEndTime) Finish();
}
