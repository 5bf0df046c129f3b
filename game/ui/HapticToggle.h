// The settings kit's vibration switch: shows the stored "switchVibrate" when
// enabled and each time its pop-up opens; a change stores it and the haptic manager follows.
#pragma once
#include "game/ui/ToggleHandler.h"

class HapticToggle : public ToggleHandler {
protected:
    bool StoredState() const override;
    void OnButtonClicked(bool IsSelected) override;
};
