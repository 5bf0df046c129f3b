// The free gift: after certain won levels the win screen offers one reward
// card (a ball skin, a cup skin or coins, drawn at random) that the player
// takes by watching a rewarded video. Its data is
// assets/retention/free_gift.json:
//
//   {"levels": [3, 8, 10],        explicit gift levels; the last also a period (0: none)
//    "categories": [...],          see RewardDataReader; the "Balls" and "Cups"
//                                  categories list the standard shop's skins of
//                                  that kind in shop order from its second skin
//    "cards": [{"cardType": "Gold", "category": "balls"}, ...]}   one per reward type
//
// It runs only while the flag FreeGift is on. The card is never free, so
// the gift opens only while a video can be shown (with the local facade,
// only with test adverts on).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/promise/Promise.h"
#include "game/foundation/SingletonMB.h"
#include "game/retention/CardModel.h"
#include "game/retention/ConcreteCardModel.h"
#include "game/retention/RewardCategoryModel.h"

class FreeGiftScreen;
class RewardHandler;

struct FreeGiftData {
    std::vector<int> levels;
    std::vector<std::unique_ptr<RewardCategoryModel>> categories;
    std::vector<CardModel> cards;
};

class FreeGiftManager : public SingletonMB<FreeGiftManager> {
public:
    std::vector<int> levels;
    std::vector<CardModel> cards;
    Ref<FreeGiftScreen> freeGiftScreen;
    Ref<RewardHandler> rewardHandler;  // the scene's when not set

    void Awake() override;

    // A level equal to an entry of `levels`, or a multiple of its last entry.
    bool IsGiftLevel(int level) const;
    // Shows the gift after `level` was won, when the flag is on, it is a
    // gift level and a video is available; resolves once it has closed (at once otherwise).
    Promise<> TryShow(int level);
    // "Balls", "Cups", "Coins" (and "Hands" with the flag HandSkins), one
    // uniformly; Balls and Cups give the next skin of the kind to unlock,
    // Coins and Hands the coins card; a kind with no skin left gives coins.
    ConcreteCardModel DrawCard();
    void OnClaimReward(const ConcreteCardModel& card, bool isFreeReward);

    static bool Load(const std::string& path, std::string& error);
    static bool LoadFromText(const std::string& text, const std::string& path, std::string& error);
    static std::shared_ptr<const FreeGiftData> Current();
    static void Clear();

    // The manager and its screen in the scene being built.
    static FreeGiftManager* Create();
    static void RegisterGallery();

private:
    const CardModel* Template(const std::string& rewardType) const;
    std::shared_ptr<const FreeGiftData> m_Data;  // keeps the categories alive
};
