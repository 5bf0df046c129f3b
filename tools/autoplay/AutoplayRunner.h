// The built-in player's level runner: boots the game headless on a fixed
// step, with its own settings store, and plays level after level the way a
// player does: the play button, one pour per step aimed by AutoplayAim, and
// the end screen's "go on", the offers answered through their buttons (the
// play button between steps, no start-of-level video, unless takeOffers; the
// inactivity rectangle closed) (a won level advances the stored level number as
// the win screen does, then "game_01" is loaded again).
//
//   AutoplayOptions o;            // fresh temporary store from level 1, seed 1
//   AutoplayRunner run(o);
//   std::string error;
//   if (!run.Start(error)) ...;
//   LevelRunResult r = run.PlayLevel();   // the stored level, then on to the next
//
// One runner at a time per process: the engine, the store and the random
// source are process-wide.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct LevelRunResult {
    int level = 0;      // the level number played
    int steps = 0;      // steps of the level
    int balls = 0;      // physical balls created during the level
    int score = 0;      // value in the final bucket plus the reduced balls
    int reduced = 0;    // BallsReduced
    int stars = 0;      // 0..3
    int goals[3] = {0, 0, 0};
    bool win = false;
    bool fever = false;     // the fever ending fired during the level
    bool finished = false;  // false when the level did not end within the time limit ("timeout": neither won nor lost)
    int frames = 0;         // frames from the level's scene to its end
    double sim_seconds = 0; // those frames in seconds of play (unscaled)
};

struct AutoplayOptions {
    uint64_t seed = 1;
    // The settings store's folder; "" = a fresh temporary store, removed
    // when the runner goes (the player's own save is never touched).
    std::string dataDir;
    // > 0: the stored level number is set to it before the first level.
    int level = 0;
    // Frame length of the headless loop.
    float frameStep = 1.f / 60.f;
    // A level that has not ended after this much play is given up as lost.
    float maxLevelSeconds = 600.f;
    // Adds the game's scene contributors (the app passes its own setup);
    // empty: the game's standard set.
    std::function<void()> registerScenes;
    // The offers: false answers them as a thrifty player (no start-of-level
    // video, play between steps); true takes every video offered.
    bool takeOffers = false;
    // Called once a level is over, before the runner goes on to the next
    // (the app pictures the level's end here); it may run frames.
    std::function<void(const LevelRunResult&)> atLevelEnd;
};

class AutoplayRunner {
public:
    explicit AutoplayRunner(AutoplayOptions options);
    ~AutoplayRunner();
    AutoplayRunner(const AutoplayRunner&) = delete;
    AutoplayRunner& operator=(const AutoplayRunner&) = delete;

    // Opens the store, seeds the random source and runs the start scene until
    // "game_01" shows its menu with the level built. False with `error` set
    // when the game did not get there.
    bool Start(std::string& error);
    // Plays the level on screen to its end, then goes on to the next one.
    LevelRunResult PlayLevel();

    // The level's JSON line (keys level, steps, balls, score, reduced, stars,
    // goals, result, frames, sim_seconds).
    static std::string JsonLine(const LevelRunResult& r);

    // A fresh temporary store set to level `level`, seeded with `seed`: plays
    // that one level and returns it (the batch simulator's unit of work).
    static LevelRunResult PlayOne(int level, uint64_t seed, std::function<void()> registerScenes = {});
    // The game's scenes and screens as the app registers them (the default of
    // `registerScenes`); a test adds its own watchers after calling it.
    static void RegisterStandardScenes();

private:
    bool WaitForMenu(float maxSeconds);
    void GoOn(bool win, int levelPlayed);
    void Close();

    AutoplayOptions m_Options;
    std::string m_DataDir;
    bool m_OwnsDataDir = false;
    bool m_Started = false;
};
