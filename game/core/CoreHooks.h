// The few places where the game core calls up into subsystems built on top
// of it (which may not be linked into every program). Each subsystem
// installs its hook when it is set up; an empty hook means the subsystem is
// absent and the call does nothing.
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "game/core/GameState.h"

class Component;

class CoreHooks {
public:
    // Passes each new game state to the floating reward bubble, when it
    // exists (its OnGamePhaseRequested).
    static inline std::function<void(GameState)> RewardBubblePhase;
    // The between-steps play button: the rewarded extra-ball manager's
    // ResumeGame (back to Playing, offer hidden).
    static inline std::function<void()> ResumeGame;
    // The level's score so far (the level controller's static Score), for
    // the loss report; 0 while no level controller has woken.
    static inline std::function<int()> LevelScore;
    // Flies a coin from a point of the level to the HUD's coin counter, as a
    // timed sequence run on `owner` (the final slots); installed by the HUD.
    static inline std::function<void(Component* owner, const Vector3& from)> FlyCoin;

    // --- The resting bonus (game/retention) ---
    // Adds balls to the player's held cup for the next level (the level's
    // AddMoreBalls, after its 0.5 s); installed by the level controller.
    static inline std::function<void(int balls)> AddBallsToPlayerCup;
    // The world position of the player's held cup; false while there is none.
    static inline std::function<bool(Vector3& position)> PlayerCupPosition;
    // The menu flow's ToggleNativeAd; installed by the menu flow.
    static inline std::function<void(bool isOn)> ToggleNativeAd;

    // Every hook empty (tests).
    static void Reset() {
        RewardBubblePhase = nullptr;
        ResumeGame = nullptr;
        LevelScore = nullptr;
        FlyCoin = nullptr;
        AddBallsToPlayerCup = nullptr;
        PlayerCupPosition = nullptr;
        ToggleNativeAd = nullptr;
    }
};
