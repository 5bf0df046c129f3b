/*
 * Gives the last item its own Filling, which ends with the star beating, and leaves the other
 * states to the base class.
 */
#include "game/ui/ProgressBarItemEnd.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/ui/ProgressBarSlot.h"

void ProgressBarItemEnd::SetItemTo(ItemState state, std::function<void()> onSetCompleted) {
    if (m_SlotStar) m_SlotStar->transform()->SetLocalScale(Vector3(0.7f, 0.7f, 0.7f));
    if (state != ItemState::Filling) {
        ProgressBarItem::SetItemTo(state, std::move(onSetCompleted));
        return;
    }
    // The base Filling never starts a beat on the right slot, so its steps are repeated here,
    // including storing the state.
    m_State = state;
    if (m_SlotLeft) {
        m_SlotLeft->SetStateTo(SlotState::Filled);
        m_SlotLeft->SetBeatScaleLoop(false);
    }
    if (m_SlotRight) m_SlotRight->SetStateTo(SlotState::Empty);
    Fill([this, done = std::move(onSetCompleted)] {
        if (m_SlotRight) {
            // Filled first, so the star is lit when its beat begins.
            m_SlotRight->SetStateTo(SlotState::Filled);
            m_SlotRight->SetBeatScaleLoop(true);
        }
        if (done) done();
    });
}
