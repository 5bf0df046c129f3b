// A settings control on a button: takes the button on its object when
// created and answers its clicks with OnButtonClicked; shows its row when
// enabled.
#pragma once
#include "game/ui/SettingsHandler.h"

class Button;

class ButtonHandler : public SettingsHandler {
public:
    Button* m_Button = nullptr;

    void Awake() override;
    void OnEnable() override;

protected:
    virtual void OnButtonClicked() {}
};
