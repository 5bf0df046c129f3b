// The settings kit's privacy button: the privacy question is treated as
// applicable, so its row shows at every refresh; a click asks the publishing
// facade to withdraw the player's consent, which locally only logs a
// warning that the publisher SDK is not ready.
#pragma once
#include "game/ui/ButtonHandler.h"

class WithdrawConsentButton : public ButtonHandler {
public:
    void Refresh();

protected:
    void OnButtonClicked() override;
};
