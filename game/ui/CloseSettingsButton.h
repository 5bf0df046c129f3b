// The settings kit's close button: hides the pop-up it sits in.
#pragma once
#include "game/ui/ButtonHandler.h"

class CloseSettingsButton : public ButtonHandler {
protected:
    void OnButtonClicked() override;
};
