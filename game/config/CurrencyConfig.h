// Coins: the switch, and the coin prices of cups (used instead of the shop's
// cup prices while a coin feature is on).
#pragma once
#include <string>
#include <vector>

#include "game/config/FieldCheck.h"

struct CurrencyConfig {
    bool IsEnabled = false;  // flag Currency
    std::vector<int> CupPrices = {150, 200, 250, 300, 350, 400, 500, 600, 700, 800, 850, 950};

    // Clamped into the list like the shop's prices.
    int GetCupPrice(int order) const;
    // The fields taken together: "" when they agree, else what is wrong.
    std::string CheckFields() const { return FieldCheck::Prices("CupPrices", CupPrices); }
};
