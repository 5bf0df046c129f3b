// One step of the progress bar: a line from its left slot to its right slot.
// Its right slot sits where the next item's left slot does, so the items
// read as one chain.
//
//   state          line                left slot        right slot
//   Empty          0                   empty            empty
//   WaitingToFill  0                   filled, beating  empty
//   Filling        0, then 1 in 1 s    filled           empty, then filled
//   Filled         1                   filled           filled
//
// `onSetCompleted` runs at once, or when the Filling line is full.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/ui/ItemState.h"

class Image;
class ProgressBarSlot;
class Prefab;

class ProgressBarItem : public Component {
public:
    static constexpr float kFillDuration = 1.f;

    Image* m_ProgressLine = nullptr;
    ProgressBarSlot* m_SlotRight = nullptr;
    ProgressBarSlot* m_SlotLeft = nullptr;

    virtual void SetItemTo(ItemState state, std::function<void()> onSetCompleted);
    ItemState State() const { return m_State; }

    // The item's template (an end item when `end`): slots, line, and for the
    // end a star in place of the right slot.
    static const Prefab* Template(bool end);

protected:
    // Filling: the line tweens to full, then `onFull` runs.
    void Fill(std::function<void()> onFull);
    ItemState m_State = ItemState::Empty;
    Tween m_Fill;
};
