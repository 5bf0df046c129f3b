// One catalogue of skins: the ordered lists of cups, balls and hands. A
// skin's position in its list sets its price.
#pragma once
#include <string>
#include <vector>

#include "game/shop/Item.h"

struct ShopConfiguration {
    std::string Name;
    std::vector<const Item*> Cups;
    std::vector<const Item*> Balls;
    std::vector<const Item*> Hands;

    int Count() const { return static_cast<int>(Cups.size() + Balls.size() + Hands.size()); }
    // The list for a kind; null for any other value.
    const std::vector<const Item*>* ListOf(::ItemType type) const;
    // Logs, in one line, every ID of Cups, then Balls, then Hands, one per
    // line with an empty line after each list.
    void PrintItemIDs() const;
};
