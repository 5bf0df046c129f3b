// Connects the pickup events (game/retention) to the level run: switches
// the controller on with the flag PickupEvents, routes the game states to
// it (Menu enters the main menu, any other state leaves it, Win clears the
// level's collectibles), and places the collectibles: on a level that is a
// multiple of GeneralConfig.PickupEventsSpawnRate (none for 0, every level
// for -1), one in each step where the free-position search finds room.
// It lives in the level run because it needs the run's steps, its
// free-position search and its balls; the dependency points down only.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "game/core/GameState.h"

class Prefab;

class PickupEventsHandler : public Component {
public:
    const Prefab* _collectibleView = nullptr;  // the template placed in levels

    // Whether collectibles are placed on `level` with `rate`.
    static bool IsPlacingLevel(int level, int rate);

    void Start() override;
    void OnDestroy() override;

    // The handler's contributor to "game_01" (after the level run's).
    static void Register();

private:
    void OnStateChanged(GameState state);
    Routine PlaceCollectibles();
    bool m_Listening = false;
};
