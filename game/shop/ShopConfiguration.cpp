/*
 * Picks a configuration's list by kind and hands out its address, not a copy, so the result is
 * valid only while that configuration stays in place.
 */
#include "game/shop/ShopConfiguration.h"

#include "engine/core/Log.h"

const std::vector<const Item*>* ShopConfiguration::ListOf(::ItemType type) const {
    switch (type) {
        case ::ItemType::Ball: return &Balls;
        case ::ItemType::Cup: return &Cups;
        case ::ItemType::Hand: return &Hands;
    }
    return nullptr;
}

void ShopConfiguration::PrintItemIDs() const {
    std::string text;
    for (const auto* list : {&Cups, &Balls, &Hands}) {
        for (const Item* item : *list) text += item->ID + "\n";
        text += "\n";
    }
    Debug::Log(text);
}
