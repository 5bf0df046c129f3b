/*
 * Passes the publishing facade's GDPR answer on to SetIsActive and forwards clicks to it.
 */
#include "game/ui/WithdrawConsentButton.h"

#include "game/publishing/Tavlor.h"

void WithdrawConsentButton::Refresh() {
    // The callback captures this, so the button must still exist when it runs.
    Tavlor::RequestGdprApplicability([this](bool applies) { SetIsActive(applies); });
}

void WithdrawConsentButton::OnButtonClicked() { Tavlor::WithdrawConsent(); }
