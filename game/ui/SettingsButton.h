// The settings kit's opening button (a gear): when created it makes the
// settings pop-up from its template if the scene has none yet (hidden),
// or takes the one there is; a click shows it.
#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "game/ui/ButtonHandler.h"

class SettingsPopUp;

class SettingsButton : public ButtonHandler {
public:
    // The settings canvas template: builds the pop-up's canvas in the scene.
    std::function<SettingsPopUp*()> m_SettingsCanvasTemplate;
    Ref<SettingsPopUp> m_PopUpSettings;

    void Awake() override;

protected:
    void OnButtonClicked() override;
};
