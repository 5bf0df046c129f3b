// The settings kit's sound switch: shows the stored "switchSon" when
// enabled and each time its pop-up opens; a change stores it and the sound manager (effects and ambient
// loop) follows.
#pragma once
#include "game/ui/ToggleHandler.h"

class SoundToggle : public ToggleHandler {
protected:
    bool StoredState() const override;
    void OnButtonClicked(bool IsSelected) override;
};
