// Reads the reward categories and cards of a retention data file
// (assets/retention/daily_rewards.json, free_gift.json):
//
//   "categories": [{"name": "balls", "rewardType": "Balls", "useWhenFinished": "coins",
//                   "rewards": [{"skin": "ball_cherry"}, ...]},
//                  {"name": "coins", "rewardType": "Coins", "rewards": [{"coins": 100}, ...]}]
//   a card: {"cardType": "Blue" | "Gold", "category": "balls"}
//
// A skin reward names a skin of the loaded catalogue of the category's kind
// (its picture and name come from the catalogue); a coin reward an amount.
// Every category holds at least one reward, names are unique, and every
// `useWhenFinished` names a category of the file.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/retention/CardModel.h"
#include "game/retention/RewardCategoryModel.h"

namespace RewardDataReader {
// False with `where` (the field: "categories[1].rewards[0].skin") and
// `problem` set at the first fault.
bool ReadCategories(const nlohmann::json& list, std::vector<std::unique_ptr<RewardCategoryModel>>& out, std::string& where,
                    std::string& problem);
bool ReadCard(const nlohmann::json& card, const std::vector<std::unique_ptr<RewardCategoryModel>>& categories, CardModel& out,
              std::string& where, std::string& problem);
// The category named `name`, null when there is none.
const RewardCategoryModel* Find(const std::vector<std::unique_ptr<RewardCategoryModel>>& categories, const std::string& name);
// The first category whose reward type is "Coins" (any case), null when none.
const RewardCategoryModel* FirstCoins(const std::vector<std::unique_ptr<RewardCategoryModel>>& categories);
}  // namespace RewardDataReader
