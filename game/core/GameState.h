// The coarse state of one play of the game.
#pragma once
#include <cstdint>

enum class GameState : int32_t {
    Playing = 0,  // a level is being played; input and ball logic are live
    Lose = 1,     // the level was lost; lose screen
    Win = 2,      // the level was won; win screen
    Menu = 3,     // main menu over the already built level
    Paused = 4,   // play halted between two steps while an offer is shown
};

// "Playing", "Lose", ... for logs.
const char* GameStateName(GameState state);
