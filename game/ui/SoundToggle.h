// The settings kit's sound switch: shows the stored "switchSon" when
// enabled; a change stores it and the sound manager (effects and ambient
// loop) follows.
#pragma once
#include "game/ui/ToggleHandler.h"

class SoundToggle : public ToggleHandler {
public:
    void OnEnable() override;

protected:
    void OnButtonClicked(bool IsSelected) override;
};
