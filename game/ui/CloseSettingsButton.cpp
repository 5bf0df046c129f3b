/*
 * Prefers the pop-up above it, then the shared instance; with neither, a click does nothing.
 */
#include "game/ui/CloseSettingsButton.h"

#include "engine/core/GameObject.h"
#include "game/ui/SettingsPopUp.h"

void CloseSettingsButton::OnButtonClicked() {
    SettingsPopUp* popup = GetComponentInParent<SettingsPopUp>();
    if (!popup) popup = SettingsPopUp::Instance();
    if (popup) popup->Hide();
}
