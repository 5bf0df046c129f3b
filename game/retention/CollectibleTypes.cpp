/*
 * Turns collectible types into names and back through one table indexed by the enum's value, so
 * its order must follow the enum.
 */
#include "game/retention/CollectibleTypes.h"

namespace {
constexpr const char* kNames[kCollectibleTypeCount] = {"Sun",        "Candy",     "Star",   "Cake",  "Cupcake",
                                                       "IceCream",   "Gingerbread", "Beachball", "Bell", "Diamond",
                                                       "Donut",      "Gift",      "Honey",  "Pizza", "Watermelon"};
}  // namespace

const char* CollectibleTypeName(CollectibleTypes type) {
    const int i = static_cast<int>(type);
    // Out of range gives an empty string, not null, so callers can append the result.
    return i >= 0 && i < kCollectibleTypeCount ? kNames[i] : "";
}

std::optional<CollectibleTypes> CollectibleTypeFromName(std::string_view name) {
    // The match is exact: "sun" finds nothing.
    for (int i = 0; i < kCollectibleTypeCount; ++i)
        if (name == kNames[i]) return static_cast<CollectibleTypes>(i);
    return std::nullopt;
}
