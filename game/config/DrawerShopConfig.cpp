#include "game/config/DrawerShopConfig.h"

#include <cstddef>

int DrawerShopConfig::ClampedPrice(const std::vector<int>& prices, int order) {
    // The settings-file loader refuses empty lists; 0 keeps a broken record
    // from crashing all the same.
    if (prices.empty()) return 0;
    if (order < 0) return prices.front();
    if (static_cast<std::size_t>(order) >= prices.size()) return prices.back();
    return prices[static_cast<std::size_t>(order)];
}

int DrawerShopConfig::GetCupPrice(int order) const { return ClampedPrice(CupPrices, order); }
int DrawerShopConfig::GetBallPrice(int order) const { return ClampedPrice(BallPrices, order); }
int DrawerShopConfig::GetHandPrice(int order) const { return ClampedPrice(HandPrices, order); }
