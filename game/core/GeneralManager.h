// The game state machine of the game scene: Menu when the scene starts,
// Playing after a start, Paused while a between-steps offer is up, then Win
// or Lose, which end the scene (the next level reloads it).
//
// Every other subsystem follows the game through its notifications, raised
// synchronously in the order listeners were added.
#pragma once
#include "engine/core/Event.h"
#include "game/core/GameState.h"
#include "game/core/LevelResult.h"
#include "game/foundation/SingletonMB.h"

class GeneralManager : public SingletonMB<GeneralManager> {
public:
    Event<> OnEnterMenu;  // once, on the first frame, after the state became Menu
    Event<> OnGameStart;  // after the state became Playing at a start
    Event<> OnGameLose;   // after the state became Lose
    Event<> OnGameWin;    // after the state became Win
    Event<GameState> StateChanged;  // every SetState, with the new state
    // The level's outcome, handed over by the level run as the level ends,
    // just before the state becomes Win or Lose.
    Event<const LevelResult&> OnLevelResult;

    GameState State() const { return m_GameState; }
    bool IsPlaying() const { return m_GameState == GameState::Playing; }

    // Stores the state, raises StateChanged, then tells the reward bubble.
    // No transition check: callers know when a change is allowed.
    void SetState(GameState state);
    // Through the start gate: reports the start with the level about to be
    // played, counts one more game, then Playing and OnGameStart.
    void StartGame();
    void GameWin();
    // Lose, OnGameLose, then the loss with the level's score to analytics.
    void GameLose();
    // Keeps the level's outcome and raises OnLevelResult with it.
    void HandOverResult(const LevelResult& result);
    // The last outcome handed over in this scene (a default one before any).
    const LevelResult& LastResult() const { return m_LastResult; }
    // The next level number (the win screen calls it).
    void LevelUp();

    void Awake() override;
    void Start() override;
    void OnDestroySpecific() override;

private:
    void StartAction();
    LevelResult m_LastResult;

    GameState m_GameState = GameState::Menu;
};
