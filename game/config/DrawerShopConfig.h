// The skin shop: prices by the skin's position in its list, and switches.
#pragma once
#include <string>

#include "game/config/FieldCheck.h"
#include <vector>

struct DrawerShopConfig {
    std::vector<int> CupPrices = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 65};
    std::vector<int> BallPrices = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 65};
    std::vector<int> HandPrices = {8, 18, 35, 55, 78, 102, 125, 148, 185, 220, 260};
    bool Enabled = false;           // flag Shop
    bool ShowProgression = false;   // skin progress on the win screen
    bool HandSkinsEnabled = false;  // flag HandSkins
    bool NewItemsEnabled = false;   // flag NewShopItems
    // The fields taken together: "" when they agree, else what is wrong.
    std::string CheckFields() const {
        return FieldCheck::First({FieldCheck::Prices("CupPrices", CupPrices), FieldCheck::Prices("BallPrices", BallPrices),
                                  FieldCheck::Prices("HandPrices", HandPrices)});
    }

    // The price at `order`, clamped into the list: below 0 the first price,
    // past the end the last one (the lists are never empty).
    int GetCupPrice(int order) const;
    int GetBallPrice(int order) const;
    int GetHandPrice(int order) const;

    // A new array one longer: `value` first, then `array` in order.
    template <class T>
    static std::vector<T> Prepend(const std::vector<T>& array, T value) {
        std::vector<T> out;
        out.reserve(array.size() + 1);
        out.push_back(std::move(value));
        out.insert(out.end(), array.begin(), array.end());
        return out;
    }

    // The clamped lookup shared by every price list; 0 for an empty list.
    static int ClampedPrice(const std::vector<int>& prices, int order);
};
