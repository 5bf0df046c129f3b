/*
 * Maps each state to a fixed string for logs; a value outside the enum gives "Unknown".
 */
#include "game/core/GameState.h"

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Playing: return "Playing";
        case GameState::Lose: return "Lose";
        case GameState::Win: return "Win";
        case GameState::Menu: return "Menu";
        case GameState::Paused: return "Paused";
    }
    return "Unknown";
}
