/*
 * Switches a slot's two pictures and runs its beat, with m_Sequence as the only handle to the
 * loop.
 */
#include "game/ui/ProgressBarSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void ProgressBarSlot::SetStateTo(SlotState state) {
    // Empty shows the ring alone, Filled adds the dot, and Hidden shows neither.
    if (m_SlotBackground) m_SlotBackground->gameObject()->SetActive(state != SlotState::Hidden);
    if (m_SlotForeground) m_SlotForeground->gameObject()->SetActive(state == SlotState::Filled);
}

void ProgressBarSlot::SetBeatScaleLoop(bool isActive) {
    // Stopped where it is, without completing: the slot keeps its scale.
    if (m_Sequence) m_Sequence.Kill(false);
    m_Sequence = Sequence{};
    if (!isActive) return;
    // One round ends back at scale 1, and -1 repeats it until it is killed.
    m_Sequence = Sequence::Create()
                     .Append(Tween::Scale(transform(), 1.3f, 0.5f))
                     .Append(Tween::Scale(transform(), 1.f, 0.5f))
                     .SetLoops(-1, LoopType::Restart)
                     .SetTarget(transform())
                     .SetLink(this);
}
