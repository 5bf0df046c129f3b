// The settings kit's vibration switch: shows the stored "switchVibrate" when
// enabled; a change stores it and the haptic manager follows.
#pragma once
#include "game/ui/ToggleHandler.h"

class HapticToggle : public ToggleHandler {
public:
    void OnEnable() override;

protected:
    void OnButtonClicked(bool IsSelected) override;
};
