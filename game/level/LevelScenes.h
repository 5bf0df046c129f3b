// Puts the level's objects into "game_01": the camera rig (AnimCamera; its
// camera keeps the level's width in view at any window aspect), the
// LevelManager and the ThemeManager. Call once at
// start, before the game scene loads; the quality controller's contributor
// should come first so the level's objects find their tier.
#pragma once

class LevelScenes {
public:
    static constexpr const char* CameraContributor = "camera";
    static constexpr const char* LevelManagerContributor = "LevelManager";
    static constexpr const char* ThemeManagerContributor = "ThemeManager";

    static void Register();
};
