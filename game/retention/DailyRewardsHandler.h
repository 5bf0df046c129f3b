// Connects the daily rewards to the game: while the flag DailyRewards is
// on (and the schedule loaded), it switches the controller on and routes
// every game-state change to it (OnStateChange), also for the menu the game
// is already in when it starts. With the flag off the controller stays off
// and nothing of the feature runs or is stored.
#pragma once
#include "engine/core/Component.h"
#include "game/core/GameState.h"

class DailyRewardsHandler : public Component {
public:
    int _requiredLevel = 5;

    void Start() override;
    void OnDestroy() override;
    // Menu: the controller's OnEnterMainMenu with whether the player's level
    // has reached _requiredLevel; any other state: OnExitMainMenu.
    void OnStateChange(GameState state);

private:
    bool m_Routed = false;
};
