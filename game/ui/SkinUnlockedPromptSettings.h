// The unlocked-skin prompt's cards, authored in
// assets/retention/skin_unlocked_prompt.json in the retention files' form:
//
//   "categories": [{"name": "balls", "rewardType": "Balls", "useWhenFinished": "coins",
//                   "rewards": [{"skin": "ball_cherry"}, ...]},
//                  {"name": "coins", "rewardType": "Coins", "rewards": [{"coins": 100}]}, ...],
//   "cards": [{"cardType": "Blue" | "Gold", "category": "balls"}, ...]
//
// A skin reward names a skin of the loaded catalogue whose kind is the
// category's (its picture and name come from the catalogue); a skin
// category lists its skins from the second of the kind's list on, so a
// skin's reward sits one place before its catalogue position. The cards
// hold one card for each of "Balls", "Cups", "Hands" and "Coins". A file
// that breaks any rule is refused with one line naming the file and the
// field (the prompt then stays off).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/retention/CardModel.h"
#include "game/retention/RewardCategoryModel.h"

class SkinUnlockedPromptSettings {
public:
    std::vector<std::unique_ptr<RewardCategoryModel>> categories;
    std::vector<CardModel> cards;

    static std::string DefaultPath();
    // Reads and checks the file; on success it becomes Current(). False with
    // `error` set (one line) otherwise, and Current() is unchanged.
    static bool Load(const std::string& path, std::string& error);
    static bool LoadFromText(const std::string& text, const std::string& path, std::string& error);
    // The loaded settings, null before a successful load.
    static std::shared_ptr<const SkinUnlockedPromptSettings> Current();
    // Loads the shipped file the first time it is asked for (an error is
    // printed once); the settings or null.
    static std::shared_ptr<const SkinUnlockedPromptSettings> Shipped();
    static void Clear();
};
