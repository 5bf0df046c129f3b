// Puts the quality components into the game's scenes:
//   "launcher_01"  FpsController (startQualityLevel 3) on desktop and
//                  headless runs, which have no device classifier;
//   "game_01"      QualityController, which hands each level its tier.
// Call once at start, before the launcher scene is built.
#pragma once

class QualityScenes {
public:
    static void Register();
};
