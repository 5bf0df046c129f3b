// Puts the leaderboard's manager and the top-players overlay into the game
// scene, and registers their gallery states.
#pragma once

class LeaderboardSetup {
public:
    static constexpr const char* Contributor = "leaderboard";
    // Adds the contributor to "game_01" (call before the scene loads) and
    // the gallery states "Leaderboard" (a climb in progress) and "InTheTopView".
    static void Register();
    static void RegisterGallery();
};
