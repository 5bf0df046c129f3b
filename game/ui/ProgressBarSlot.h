// A round slot of the progress bar: a background ring, and a foreground dot
// shown once the slot is reached; the slot the player is heading for beats.
#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "game/ui/SlotState.h"

class Image;

class ProgressBarSlot : public Component {
public:
    Sequence m_Sequence;  // the running beat, if any
    Image* m_SlotBackground = nullptr;
    Image* m_SlotForeground = nullptr;

    void SetStateTo(SlotState state);
    // On: an endless beat (1.3 times its size and back, half a second each
    // way); a slot already beating starts over from a clean loop rather than
    // running two. Off: stops the beat where it is.
    void SetBeatScaleLoop(bool isActive);
    bool IsBeating() const { return m_Sequence.IsActive(); }
};
