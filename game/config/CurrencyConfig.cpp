/*
 * Answers coin prices for cups through the shop's clamped lookup.
 */
#include "game/config/CurrencyConfig.h"

#include "game/config/DrawerShopConfig.h"

int CurrencyConfig::GetCupPrice(int order) const { return DrawerShopConfig::ClampedPrice(CupPrices, order); }
