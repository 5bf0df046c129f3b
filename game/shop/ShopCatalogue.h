// The skin catalogue as authored in assets/skins.json, loaded and checked
// once at start:
//
//   {"Skins": [{"ID": "ball_classic", "Type": "Ball", "Name": "Classic",
//               "UnlockedByDefault": true,
//               "Look": {"Shape": "Circle", "Pattern": "Solid",
//                        "Primary": "#FFD23F", "Secondary": "#E0A800"}}, ...],
//    "Configurations": [{"Name": "Standard", "Cups": ["cup_classic", ...],
//                        "Balls": [...], "Hands": [...]},
//                       {"Name": "NewItems", ...}]}
//
// Each skin is written once; the two configurations (index 0 the standard
// catalogue, index 1 the one with the new items) list skin IDs in shop
// order. Optional skin fields: UnlockedByDefault, IsInOffer (any kind),
// CanBeModifiedInRuntime and IsSpecial (balls only); all false by default.
//
// Checked at load, each failure one line naming the file, the record and
// the field: unknown keys, IDs unique and non-empty, kinds, shapes allowed
// for the kind, patterns, colours "#RRGGBB", listed IDs that exist and are
// of the list's kind, no skin twice in a list, one default-owned skin of
// every kind in each configuration, and at least 8 balls, 5 cups and 3 hands
// in the standard one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/shop/Item.h"
#include "game/shop/ShopConfiguration.h"

class ShopCatalogue {
public:
    // Every skin and both configurations (which point into Skins).
    struct Data {
        std::vector<std::unique_ptr<Item>> Skins;
        std::vector<ShopConfiguration> Configurations;
    };

    // Reads and checks the file; on success it becomes the catalogue. False
    // with `error` set (one line) otherwise; the catalogue is unchanged then.
    static bool Load(const std::string& path, std::string& error);
    static bool LoadFromText(const std::string& text, const std::string& path, std::string& error);

    // The loaded catalogue, or null before a successful load. Holders keep
    // it alive, so a later load never pulls skins from under a shop.
    static std::shared_ptr<const Data> Current();
    static void Clear();
};
