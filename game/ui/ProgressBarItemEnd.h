// The last item of the progress bar: its right slot is the star of the end,
// which beats once the line has filled.
#pragma once
#include "game/ui/ProgressBarItem.h"

class ProgressBarItemEnd : public ProgressBarItem {
public:
    Image* m_SlotStar = nullptr;

    void SetItemTo(ItemState state, std::function<void()> onSetCompleted) override;
};
