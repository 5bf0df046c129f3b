// Puts the retention features' managers and screens into the game scene.
#pragma once

class RetentionSetup {
public:
    // Adds the retention contributor to "game_01" (call before the scene loads).
    static void Register();
};
