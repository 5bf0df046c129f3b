// The daily rewards' authored settings and schedule, in
// assets/retention/daily_rewards.json:
//
//   {"settings": {"dayBackgroundColor": "#33457A", "dayFillColor": "#06D6A0", "dayFillSpeed": 2,
//                 "cardRotation": 8, "cardOverviewScale": 0.5,
//                 "notificationTitle": "...", "notificationBody": "...", "notificationOffsetHours": 24,
//                 "sequenceDelayBeforeFill": 0.3, "sequenceDelayBeforeChooseReward": 0.4,
//                 "tryShowClaimableDayAfterMainMenuOpenCount": 2},
//    "categories": [...],                       see RewardDataReader
//    "days": [{"cards": [{"cardType": "Blue", "category": "coins"}]}, ...]}
//
// Checked whole at load: at least 5 days, a card on every day, a reward in
// every category, every skin in the catalogue, every useWhenFinished a
// category of the file, a coins category, every number in its range. A
// broken file is one error naming the file, the day or category and the
// field; the feature then stays off (Current() is null) and its stored
// state is left untouched.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/config/ValueRange.h"
#include "game/retention/DayModel.h"
#include "game/retention/RewardCategoryModel.h"

class DailyRewardsSettingsModel {
public:
    Color dayBackgroundColor = Color::Hex(0x33457A);
    Color dayFillColor = Color::Hex(0x06D6A0);
    float dayFillSpeed = 0.f;
    float cardRotation = 0.f;
    float cardOverviewScale = 1.f;
    std::string notificationTitle;
    std::string notificationBody;
    float notificationOffsetHours = 0.f;
    float sequenceDelayBeforeFill = 0.f;
    float sequenceDelayBeforeChooseReward = 0.f;
    int tryShowClaimableDayAfterMainMenuOpenCount = 2;
    std::vector<DayModel> days;

    // The categories the days' cards point into (owned here).
    std::vector<std::unique_ptr<RewardCategoryModel>> categories;
    // The first "Coins" category: what a card offers when its chain has no reward left.
    const RewardCategoryModel* coinsCategory = nullptr;

    static const std::vector<ValueRange>& Ranges();
    // Reads and checks the file against the loaded skin catalogue; on
    // success it becomes Current(). False with `error` set otherwise, and
    // Current() is null (the feature stays off).
    static bool Load(const std::string& path, std::string& error);
    static bool LoadFromText(const std::string& text, const std::string& path, std::string& error);
    static std::shared_ptr<const DailyRewardsSettingsModel> Current();
    // Replaces the current settings (tests build their own schedules).
    static void SetCurrent(std::shared_ptr<const DailyRewardsSettingsModel> settings);
    static void Clear();
};
