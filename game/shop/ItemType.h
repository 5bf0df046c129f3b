// The three things the game dresses in skins. The names are part of the
// stored keys ("Equiped_Ball"), so they never change.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

enum class ItemType : int32_t { Ball = 0, Cup = 1, Hand = 2 };

// "Ball", "Cup", "Hand"; "" for any other value.
const char* ItemTypeName(ItemType type);
std::optional<ItemType> ItemTypeFromName(std::string_view name);
