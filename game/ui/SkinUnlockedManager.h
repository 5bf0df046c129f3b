// The unlocked-skin prompt: when a skin unlocks during a level, the win
// screen offers a two-card choice, the next skin of that kind and a random
// bonus card, one of them free, through the card view of the retention kit.
// Only while the flag SkinUnlockedPrompt is on and the prompt's cards file
// was accepted; a scene singleton of the game scene.
//
// An unlock while playing is remembered (the last one of the level) and
// shown by the win screen's TryShowPrompt, in its turn among the win
// screen's prompts; one that arrives on the win screen before that turn
// waits for it, one after it shows at once.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/SingletonMB.h"
#include "game/retention/CardModel.h"
#include "game/retention/ConcreteCardModel.h"
#include "game/shop/ItemType.h"

class RewardHandler;
class SkinUnlockedPromptSettings;
class SkinUnlockedScreen;
struct Item;

class SkinUnlockedManager : public SingletonMB<SkinUnlockedManager> {
public:
    const Item* _unlockedItem = nullptr;
    std::vector<CardModel> cards;  // one card for each of "Balls", "Cups", "Hands" and "Coins"
    Ref<SkinUnlockedScreen> skinUnlockedScreen;
    Ref<RewardHandler> rewardHandler;

    bool CanShow() const { return _unlockedItem != nullptr; }
    bool IsShowing() const;

    // The win screen's turn for its prompts: shows the remembered skin's
    // prompt (unless one is up) and forgets it either way.
    void TryShowPrompt();
    void ShowPrompt(const Item* item);
    void OnItemUnlocked(const Item* item);
    // The first card whose category gives `rewardType`, at `index` (below 0 taken as 0).
    ConcreteCardModel GetConcreteCardModel(const std::string& rewardType, int index) const;
    // "Balls", "Cups", "Coins" and, while HandSkins is on, "Hands", drawn
    // alike; a skin kind gives its next skin to unlock (the coins card when
    // none is left), anything else the first coins reward.
    ConcreteCardModel GetRandomCardModel() const;
    void OnClaimReward(const ConcreteCardModel& card, bool isFreeReward);
    static std::string GetRewardType(ItemType kind);

    void Start() override;

    // The manager and its screen in the scene being built (the screen hidden).
    static SkinUnlockedManager* Create();
    // Its gallery state: the prompt over a won level.
    static void RegisterGallery();

private:
    std::shared_ptr<const SkinUnlockedPromptSettings> m_Settings;  // keeps the cards' categories alive
    bool m_WinTurnPassed = false;
};
