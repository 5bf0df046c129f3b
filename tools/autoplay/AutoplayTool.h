// The command-line faces of the built-in player: `--autoplay` (levels played
// in a row, one line each and a summary) and `--dump-level` (the level the
// generator builds from a record, as one JSON object, without playing it).
// Both keep to their own store: a fresh temporary one, the folder given with
// --data-dir, or, for the listing, a private copy of the player's store, so
// the player's save is never written.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

struct LevelInfo;
struct LevelData;
struct LevelRunResult;

class AutoplayTool {
public:
    struct Settings {
        std::string dataDir;  // "" = fresh temporary store (autoplay) / the player's store, read only (listing)
        uint64_t seed = 1;
        int levels = 1;
        bool json = false;
        int level = 0;        // listing: the level number; 0 = the stored one
        std::function<void()> registerScenes;
        std::function<void(const LevelRunResult&)> atLevelEnd;  // see AutoplayOptions
    };

    // Plays `levels` levels and prints them; 0 when every level could be played.
    static int Autoplay(const Settings& s);
    // Builds the level and prints it; 0 on success.
    static int DumpLevel(const Settings& s);

    // The listing of a built level (the record, its width, every step with its
    // objects, the final bucket).
    static nlohmann::ordered_json LevelJson(const LevelData& record, float width, const LevelInfo& info,
                                            const std::string& endingType);
    // The name listings use for a built object's kind ("multiplier", "slide", ...); null when it is not listed.
    static const char* KindName(int levelObjectKind, bool hasReward);
};
