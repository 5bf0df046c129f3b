// Plays a list of animation views one after another (each starts when the
// previous one counts as finished): forward from the first, rewinding them
// all first, or backward from the last without rewinding.
//
//   screen->Play(true).Then(this, [this] { ShowCards(); });
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/promise/Promise.h"
#include "game/foundation/AbstractAnimationView.h"

class AnimationSequenceController : public Component {
public:
    std::vector<Ref<AbstractAnimationView>> sequence;
    int index = 0;

    Promise<> Play(bool forward);
    // Replaces the sequence and plays it forward.
    Promise<> Play(const std::vector<AbstractAnimationView*>& views);
    // Every view to its start state (elements not activated).
    void Rewind();
    void PlayInternal(bool forward);
    void PlayNext(bool forward);

private:
    Promise<> playPromise;
    int m_PlayId = 0;  // a new play abandons the steps of the previous one
};
