/*
 * Ties the daily rewards controller to the game's state machine. Start decides once whether the
 * feature runs, hands that to the controller and subscribes to state changes; from then on
 * OnStateChange turns each change into a menu entry or exit.
 */
#include "game/retention/DailyRewardsHandler.h"

#include "game/config/FeatureManager.h"
#include "game/core/GeneralManager.h"
#include "game/core/Progression.h"
#include "game/retention/DailyRewardsController.h"
#include "game/retention/DailyRewardsSettingsModel.h"

void DailyRewardsHandler::Start() {
    DailyRewardsController* controller = DailyRewardsController::Instance();
    if (!controller) return;
    const bool on = FeatureManager::IsOn(&FeatureConfiguration::DailyRewards) && DailyRewardsSettingsModel::Current();
    controller->SetIsEnabled(on);
    if (!on) return;
    GeneralManager* general = GeneralManager::Instance();
    if (!general) return;
    general->StateChanged.Add(this, &DailyRewardsHandler::OnStateChange);
    m_Routed = true;
    if (general->State() == GameState::Menu) OnStateChange(GameState::Menu);
}

void DailyRewardsHandler::OnDestroy() {
    // m_Routed is set only after subscribing, so a start that returned early has nothing to
    // remove.
    if (!m_Routed) return;
    if (GeneralManager* general = GeneralManager::Instance()) general->StateChanged.Remove(this, &DailyRewardsHandler::OnStateChange);
    m_Routed = false;
}

void DailyRewardsHandler::OnStateChange(GameState state) {
    DailyRewardsController* controller = DailyRewardsController::Instance();
    if (!controller) return;
    // The level is read on each entry: with _requiredLevel 5, level 4 passes false and level 5
    // passes true.
    if (state == GameState::Menu) controller->OnEnterMainMenu(Progression::Level() >= _requiredLevel);
    else controller->OnExitMainMenu();
}
