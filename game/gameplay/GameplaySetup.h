// Puts the level run's managers into the game scene: the level controller,
// the ball manager with its pool manager, and the player's control; and
// registers the templates of balls, cups and final buckets. The start
// screen with the play control is one of the screens (game/ui).
#pragma once

class GameplaySetup {
public:
    // Adds the level run's contributor to "game_01" (call before the scene loads).
    static void Register();
};
