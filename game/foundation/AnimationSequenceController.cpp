/*
 * Steps through the views by index: PlayInternal starts one and, when its promise resolves,
 * PlayNext moves on, until the index leaves the list and the promise of the whole run resolves.
 * Starting again changes m_PlayId, which makes callbacks of the earlier run do nothing.
 */
#include "game/foundation/AnimationSequenceController.h"

Promise<> AnimationSequenceController::Play(bool forward) {
    ++m_PlayId;
    // With three views a backward play starts at 2; an empty list gives -1, and PlayInternal then
    // resolves at once.
    index = forward ? 0 : static_cast<int>(sequence.size()) - 1;
    playPromise = Promise<>();
    if (forward) Rewind();
    Promise<> result = playPromise;
    PlayInternal(forward);
    return result;
}

Promise<> AnimationSequenceController::Play(const std::vector<AbstractAnimationView*>& views) {
    sequence.assign(views.begin(), views.end());
    return Play(true);
}

void AnimationSequenceController::Rewind() {
    for (auto& v : sequence)
        if (v) v->Rewind(false);
}

void AnimationSequenceController::PlayInternal(bool forward) {
    if (sequence.empty()) {
        if (playPromise.IsPending()) playPromise.Resolve();
        return;
    }
    AbstractAnimationView* view = index >= 0 && index < static_cast<int>(sequence.size()) ? sequence[static_cast<size_t>(index)].get() : nullptr;
    if (!view) {  // a view that has gone is skipped
        PlayNext(forward);
        return;
    }
    const int id = m_PlayId;
    view->Play(false, forward).Then(this, [this, id, forward] {
        if (id == m_PlayId) PlayNext(forward);
    });
}

void AnimationSequenceController::PlayNext(bool forward) {
    index += forward ? 1 : -1;
    if (index < 0 || index >= static_cast<int>(sequence.size())) {
        if (playPromise.IsPending()) playPromise.Resolve();
        return;
    }
    PlayInternal(forward);
}
