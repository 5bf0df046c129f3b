// The game's reward handler: a skin reward is unlocked and worn (then the
// drawer shop refreshes, when one is on screen), a coin reward goes to the
// coin wallet (which takes coins only while a coin feature is on). One
// lives in the game scene; Instance() finds it.
//
//   if (RewardHandler* h = RewardHandler::Instance()) h->UnlockReward(*card.rewardCategoryModel, card.rewardModel);
#pragma once
#include <functional>
#include <mutex>

#include "engine/core/Object.h"
#include "game/retention/AbstractRewardHandler.h"

class RewardHandler : public AbstractRewardHandler {
public:
    // A skin reward is available exactly when its skin exists and is not
    // owned; anything else (coins) always is.
    bool IsRewardAvailable(const RewardModel& reward) override;
    // Skins ("Balls", "Cups", "Hands", any case): unlocked and worn when
    // owned by nobody yet, an owned or unknown skin gives nothing. Coins
    // ("coins", any case): intData coins. Logs "Unlock reward " + type.
    void UnlockReward(const RewardCategoryModel& category, const RewardModel& reward) override;

    // Called after a skin was granted, so the drawer shop's view shows it
    // (set by the drawer shop; it must find its own view, which may be gone).
    static void SetDrawerShopRefresh(std::function<void()> refresh);

    // The game scene's handler, null when there is none.
    static RewardHandler* Instance();

private:
    static inline std::function<void()> s_RefreshDrawerShop;
    static inline Ref<RewardHandler> s_Instance;
    static inline std::mutex s_Lock;
};
