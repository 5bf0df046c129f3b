// Puts the game's screens into "game_01" (for now the end-of-level overlay).
#pragma once

class GameUiSetup {
public:
    static constexpr const char* LevelEndContributor = "level_end_overlay";

    // Adds the screens' contributor (call before the game scene loads).
    static void Register();
};
