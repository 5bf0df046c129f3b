// The look of an event's collectible. The values are authored data (an
// event theme names its look), so they never change.
#pragma once
#include <optional>
#include <string>
#include <string_view>

enum class CollectibleTypes : int {
    Sun = 0,
    Candy = 1,
    Star = 2,
    Cake = 3,
    Cupcake = 4,
    IceCream = 5,
    Gingerbread = 6,
    Beachball = 7,
    Bell = 8,
    Diamond = 9,
    Donut = 10,
    Gift = 11,
    Honey = 12,
    Pizza = 13,
    Watermelon = 14,
};

inline constexpr int kCollectibleTypeCount = 15;

// "Sun", "Candy", ...; "" for any other value.
const char* CollectibleTypeName(CollectibleTypes type);
std::optional<CollectibleTypes> CollectibleTypeFromName(std::string_view name);
