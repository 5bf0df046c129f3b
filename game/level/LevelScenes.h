// Puts the level's objects into "game_01": the camera (it keeps the level's
// width in view at any window aspect) and the LevelManager. Call once at
// start, before the game scene loads; the quality controller's contributor
// should come first so the level's objects find their tier.
#pragma once

class LevelScenes {
public:
    static constexpr const char* CameraContributor = "camera";
    static constexpr const char* LevelManagerContributor = "LevelManager";

    static void Register();
};
