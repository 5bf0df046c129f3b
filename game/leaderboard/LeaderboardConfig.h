// The leaderboard's authored data, assets/leaderboard.json, checked whole at
// start:
//
//   {"ProgressionData":            {"CumulatedScoreToBeOne": 600000, "FirstLowestRank": 200000,
//                                   "Curve": [[0, 200000], [2000, 199000], ..., [600000, 1]]},
//    "ProgressionDataBalancing2":  {...}   the "AB_LeaderboardBalancing" cohort's progression
//    "RankToCelebrate": [199900, 199500, ..., 1],   milestone ranks (sorted largest first at load)
//    "Colors": ["#FFB84D", ...],   row colours, one per 50 ranks, cycling
//    "Pseudos": ["PixelPanda", ...],  the bots' invented handles
//    "Flags": ["us", "fr", ...],   flag codes of the icon set the bots carry
//    "BotsAnimationEasing": "InOutCubic",  the slide's easing (a tween curve name)
//    "SlotOffset": 120,            canvas units between two rows
//    "InTheTop": {"BestScore": 1500, "SeuilScore": 50, "RotationMinMax": [75, -75]}}
//
// A broken file is one error line naming file and field; the game runs on
// without the leaderboard (the win screen keeps its normal layout) and
// without the top-players overlay.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "game/config/ValueRange.h"
#include "game/leaderboard/LeaderboardProgressionData.h"

struct LeaderboardConfig {
    LeaderboardProgressionData ProgressionData;
    LeaderboardProgressionData ProgressionDataBalancing2;
    std::vector<int> RankToCelebrate;  // largest first
    std::vector<Color> Colors;
    std::vector<std::string> Pseudos;
    std::vector<std::string> Flags;  // sprite names, "flag_fr"
    Ease BotsAnimationEasing = Ease::InOutCubic;
    float SlotOffset = 120.f;
    float BestScore = 1500.f;
    float SeuilScore = 50.f;
    Vector2 RotationMinMax{75.f, -75.f};

    // The range of every number of the file.
    static const std::vector<ValueRange>& Ranges();
    // Reads and checks the file; on success it becomes Current(). False with
    // `error` set (one line naming file and field) otherwise, and Current()
    // is left as it was.
    static bool Load(const std::string& path, std::string& error);
    static bool LoadFromText(const std::string& text, const std::string& path, std::string& error);
    // Loads the shipped file once, logging an error line when it is broken.
    static std::shared_ptr<const LeaderboardConfig> Shared();
    // The loaded data, or null before a successful load.
    static std::shared_ptr<const LeaderboardConfig> Current();
    static void Clear();
};
