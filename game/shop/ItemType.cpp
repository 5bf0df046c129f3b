/*
 * Maps skin kinds to their stored names and back.
 */
#include "game/shop/ItemType.h"

const char* ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::Ball: return "Ball";
        case ItemType::Cup: return "Cup";
        case ItemType::Hand: return "Hand";
    }
    return "";
}

// The match is exact and case-sensitive: "Ball" is accepted, while "ball" and an empty text give
// nullopt.
std::optional<ItemType> ItemTypeFromName(std::string_view name) {
    if (name == "Ball") return ItemType::Ball;
    if (name == "Cup") return ItemType::Cup;
    if (name == "Hand") return ItemType::Hand;
    return std::nullopt;
}
