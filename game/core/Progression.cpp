/*
 * Keeps the counters in the settings store, clamping them to 1..c_MaxLevel on write and passing
 * the same range to the read. The world number sets how many levels a world holds.
 */
#include "game/core/Progression.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace {
// Reads a counter, storing the default first when the key is missing.
int ReadOrCreate(const std::string& key, int defaultValue) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, defaultValue);
    return PlayerPrefs::GetInt(key, defaultValue, 1, Progression::c_MaxLevel);
}
int Bounded(int value) { return std::clamp(value, 1, Progression::c_MaxLevel); }
}  // namespace

int Progression::Level() { return ReadOrCreate("level", c_DefaultLevel); }
void Progression::SetLevel(int value) { PlayerPrefs::SetInt("level", Bounded(value)); }
int Progression::World() { return ReadOrCreate("world", 1); }
void Progression::SetWorld(int value) { PlayerPrefs::SetInt("world", Bounded(value)); }
int Progression::LevelInsideWorld() { return ReadOrCreate("levelInsideWorld", 1); }
void Progression::SetLevelInsideWorld(int value) { PlayerPrefs::SetInt("levelInsideWorld", Bounded(value)); }

int Progression::NbrLevelInThisWorld() {
    // World 4 gives t = 0.5, so floor(5 + 1.5) = 6; from world 7 on, t is capped at 1, giving 8.
    float t = static_cast<float>(World() - 1) / 6.f;
    if (t < 0.f) return 5;
    return static_cast<int>(std::floor(5.f + 3.f * std::min(t, 1.f)));
}

// Capping before the addition keeps the last level in place: min(100000, 99999) + 1 = 100000.
void Progression::LevelUp() { SetLevel(std::min(Level(), c_MaxLevel - 1) + 1); }
void Progression::WorldUp() { SetWorld(std::min(World(), c_MaxLevel - 1) + 1); }
void Progression::ResetLevel() { SetLevel(1); }
