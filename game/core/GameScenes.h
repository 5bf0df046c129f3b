// The game's two scenes and their builders.
//
//   "launcher_01"  loaded once at start: every object that survives scene
//                  loads (configuration gate, start gate, feature flags,
//                  publishing door, launcher); the screens add the loading
//                  screen shown while the gate waits.
//   "game_01"      reloaded for every level: the game state machine, the
//                  tutorial switch, the wallet managers, then every manager
//                  a subsystem contributes.
//
// Subsystems built on top of the core add their objects with
// AddGameContributor / AddLauncherContributor before the scene loads; the
// contributors run in the order they were added, after the core's objects.
#pragma once
#include <functional>
#include <string>

class GameScenes {
public:
    static constexpr const char* LauncherScene = "launcher_01";
    static constexpr const char* GameScene = "game_01";

    // Builds a subsystem's objects into the scene being built.
    using Contributor = std::function<void()>;

    // Registers both scenes with the scene manager.
    static void Register();
    // Adds (or, for a name already added, replaces) a contributor.
    static void AddGameContributor(const std::string& name, Contributor build);
    static void AddLauncherContributor(const std::string& name, Contributor build);
    // Builds "launcher_01" now: the app's first scene.
    static void StartLauncher();

    // Forgets every contributor (tests).
    static void ClearContributors();

private:
    static void BuildLauncher();
    static void BuildGame();
};
