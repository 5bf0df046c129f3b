// Which levels are coin bonus levels, and how they look; authored in
// assets/bonus_levels.json and checked once at start:
//
//   {"LevelProgression": [5, 12, 20],   explicit bonus levels, increasing;
//                                        the last one also repeats as a period
//    "NotificationShowLevel": 2,         levels ahead the banner announces one
//    "CoinPrefab": {"Shape": "Circle", "Pattern": "Ring",
//                   "Primary": "#FFCC00", "Secondary": "#C99700"},  the coin ball
//    "BackgroundMaterial": {"Top": "#FFE27A", "Bottom": "#FF9F1C"},  the backdrop
//    "ThemeData": "CoinRush"}            the theme the level uses
//
// Every entry of LevelProgression must be a level number (1 or more), in
// increasing order: the announcement divides by the last one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/config/ValueRange.h"
#include "game/shop/SkinLook.h"

struct CurrencyBonusLevelConfig {
    std::vector<int> LevelProgression;
    int NotificationShowLevel = 0;
    // The look of the coin balls of a bonus level (the ball template is
    // dressed with it).
    SkinLook CoinPrefab;
    // The bonus level's backdrop: a vertical gradient.
    struct Gradient {
        Color Top = Color::white();
        Color Bottom = Color::white();
    } BackgroundMaterial;
    // The name of the bonus theme in the theme catalogue.
    std::string ThemeData;

    // Reads and checks the file; on success it becomes Current(). False with
    // `error` set (one line naming file, record and field) otherwise.
    // The range of every number of the file (see the table in the source).
    static const std::vector<ValueRange>& Ranges();
    static bool Load(const std::string& path, std::string& error);
    static bool LoadFromText(const std::string& text, const std::string& path, std::string& error);
    // The loaded configuration, or null before a successful load.
    static std::shared_ptr<const CurrencyBonusLevelConfig> Current();
    static void Clear();
};
