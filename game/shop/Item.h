// One skin of the catalogue: authored data, read-only while the game runs.
#pragma once
#include <string>

#include "game/shop/ItemType.h"
#include "game/shop/SkinLook.h"

struct Item {
    std::string ID;  // unique; part of the stored keys ("Unlocked_" + ID)
    ::ItemType ItemType = ::ItemType::Ball;
    bool UnlockedByDefault = false;       // owned from the start; the fallback of its kind
    bool CanBeModifiedInRuntime = false;  // (balls) every new ball gets a random material
    bool IsSpecial = false;               // (balls) ... from the special material list
    bool IsInOffer = false;               // reserved for a separate offer: never the next unlock
    std::string Name;                     // display name, also sent with analytics
    // The skin's look: the renderer draws the ball, the cup or the hand (and
    // the shop icon) from it.
    SkinLook Look;
};
