// The level number and the world counters, kept in the settings store.
// Stateless: every read goes to the store. A missing key reads as 1 and is
// written then, so the counters exist from the first read on.
#pragma once

class Progression {
public:
    static constexpr int c_DefaultLevel = 1;
    // The counters stop here: a stored value outside 1..c_MaxLevel (text,
    // NULL, 0, 99999999999) reads as the default with one warning, and a win
    // on the last level stays on it instead of wrapping.
    static constexpr int c_MaxLevel = 100000;

    static int Level();              // "level": the level to play next, from 1
    static void SetLevel(int value);
    static int World();              // "world"
    static void SetWorld(int value);
    static int LevelInsideWorld();   // "levelInsideWorld"
    static void SetLevelInsideWorld(int value);

    // Levels in the current world: 5 for worlds 1-2, 6 for 3-4, 7 for 5-6,
    // 8 from world 7 on.
    static int NbrLevelInThisWorld();

    static void LevelUp();     // Level + 1
    static void WorldUp();     // World + 1
    static void ResetLevel();  // Level = 1
};
