// Reads a look written in JSON, as the skin catalogue and the other authored
// files write it:
//   {"Shape": "Circle", "Pattern": "Ring", "Primary": "#FFCC00", "Secondary": "#C99700"}
// The shape must be one of the kind's shapes (see SkinLook.h).
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Math.h"
#include "game/shop/ItemType.h"
#include "game/shop/SkinLook.h"

class SkinLookReader {
public:
    // False with `field` (e.g. "Primary", "" for the whole look) and
    // `problem` set when the look cannot be drawn.
    static bool Read(const nlohmann::json& j, ItemType kind, SkinLook& look, std::string& field, std::string& problem);
    // "#RRGGBB" (case-insensitive).
    static bool ReadColour(const nlohmann::json& j, Color& out);
};
