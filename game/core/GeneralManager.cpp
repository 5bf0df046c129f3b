/*
 * Runs one play of the game by storing a state and raising events synchronously. Each transition
 * goes through SetState first, so StateChanged listeners run before those of the specific event,
 * such as OnGameWin. A start passes through the flight mode gate, which decides when StartAction
 * runs.
 */
#include "game/core/GeneralManager.h"

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "game/config/Cohort.h"
#include "game/core/CoreHooks.h"
#include "game/core/FlightModeController.h"
#include "game/core/NbrDePartie.h"
#include "game/core/Progression.h"
#include "game/publishing/AnalyticsManager.h"

void GeneralManager::Awake() {
    // The zoned themes are seen from further away: their shadows reach further.
    QualitySettings::SetShadowDistance(Cohort::Is(Cohort::AB_ZoningTheme) ? 70.f : 20.f);
}

void GeneralManager::Start() {
    SetState(GameState::Menu);
    OnEnterMenu.Invoke();
}

void GeneralManager::OnDestroySpecific() { StateChanged.Clear(); }

void GeneralManager::SetState(GameState state) {
    m_GameState = state;
    Debug::Log(Format("Game state: {0}", GameStateName(state)));
    StateChanged.Invoke(state);
    if (CoreHooks::RewardBubblePhase) CoreHooks::RewardBubblePhase(state);
}

void GeneralManager::StartGame() {
    FlightModeController* gate = FlightModeController::Instance();
    if (!gate) return;
    // The callback holds a Ref, so if the gate answers after this object is destroyed, nothing
    // happens.
    Ref<GeneralManager> self = this;
    gate->TryStartGame([self] {
        if (self) self->StartAction();
    });
}

void GeneralManager::StartAction() {
    AnalyticsManager::StartGame(Progression::Level());
    // Counted before the state changes, so listeners to Playing already read the new count.
    NbrDePartie::Add();
    SetState(GameState::Playing);
    OnGameStart.Invoke();
}

void GeneralManager::GameWin() {
    SetState(GameState::Win);
    OnGameWin.Invoke();
}

void GeneralManager::GameLose() {
    SetState(GameState::Lose);
    OnGameLose.Invoke();
    // Without a LevelScore hook the loss is reported with score 0.
    AnalyticsManager::GameOver(Progression::Level(), CoreHooks::LevelScore ? CoreHooks::LevelScore() : 0);
}

void GeneralManager::HandOverResult(const LevelResult& result) {
    m_LastResult = result;
    OnLevelResult.Invoke(result);
}

void GeneralManager::LevelUp() { Progression::LevelUp(); }
