/*
 * Finds or builds the settings pop-up during Awake and keeps it in a Ref, so a click does nothing
 * when that Ref is empty.
 */
#include "game/ui/SettingsButton.h"

#include "game/ui/SettingsPopUp.h"

void SettingsButton::Awake() {
    ButtonHandler::Awake();
    SettingsPopUp* popup = SettingsPopUp::Instance();
    if (!popup) {
        // A template set before Awake wins over this default.
        if (!m_SettingsCanvasTemplate) m_SettingsCanvasTemplate = [] { return SettingsPopUp::Create(); };
        popup = m_SettingsCanvasTemplate();  // made hidden
    }
    m_PopUpSettings = Ref<SettingsPopUp>(popup);
}

void SettingsButton::OnButtonClicked() {
    if (SettingsPopUp* popup = m_PopUpSettings.get()) popup->Show();
}
