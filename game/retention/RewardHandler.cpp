/*
 * Grants a reward according to its category's type, compared in lower case: skins go through the
 * shop, coins through the wallet. Both singletons are looked up on each call, and a missing one
 * means that nothing is granted.
 */
#include "game/retention/RewardHandler.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/core/CurrencyManager.h"
#include "game/foundation/SceneSingletonLookup.h"
#include "game/retention/RewardCategoryModel.h"
#include "game/retention/RewardModel.h"
#include "game/shop/ShopManager.h"

namespace {
std::string Lower(std::string s) {
    // Taking each byte as unsigned char matters: passing a negative value to tolower is undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

bool RewardHandler::IsRewardAvailable(const RewardModel& reward) {
    ShopManager* shop = ShopManager::Instance();
    const Item* item = shop ? shop->GetItem(reward.stringData) : nullptr;
    // A reward whose stringData finds no item counts as available, which is how coin rewards pass.
    return !item || !shop->IsUnlocked(item);
}

void RewardHandler::UnlockReward(const RewardCategoryModel& category, const RewardModel& reward) {
    const std::string type = Lower(category.rewardType);
    if (type == "cups" || type == "balls" || type == "hands") {
        ShopManager* shop = ShopManager::Instance();
        const Item* item = shop ? shop->GetItem(reward.stringData) : nullptr;
        // An owned skin stops here, so the skin worn now is not replaced.
        if (item && !shop->IsUnlocked(item)) {
            shop->UnlockItem(item);
            shop->SelectItem(item);
            if (s_RefreshDrawerShop) s_RefreshDrawerShop();
        }
    } else if (type == "coins") {
        if (CurrencyManager* wallet = CurrencyManager::Instance()) wallet->AddCoins(reward.intData);
    }
    Debug::Log("Unlock reward " + category.rewardType);
}

void RewardHandler::SetDrawerShopRefresh(std::function<void()> refresh) { s_RefreshDrawerShop = std::move(refresh); }

RewardHandler* RewardHandler::Instance() {
    return foundation_detail::FindSceneSingleton<RewardHandler>(s_Instance, s_Lock, "Several reward handlers in the scene: ");
}
