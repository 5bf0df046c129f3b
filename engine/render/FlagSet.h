// Country flags for the leaderboard's players, drawn in code as simple
// stripe, cross and disc patterns (no emblems) and registered as vector
// sprites "flag_<code>" (lower-case ISO 3166 two-letter codes), 3:2, with a
// natural size of 72 x 48.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/VectorDrawing.h"

class FlagSet {
public:
    // Registers every flag (again, when called again).
    static void Register();
    // Every code with a flag, lower case ("fr", "jp", ...), in sheet order.
    static const std::vector<std::string>& Codes();
    static bool Has(std::string_view code);
    // "flag_" + the code in lower case ("FR" -> "flag_fr"); empty when no flag exists.
    static std::string SpriteName(std::string_view code);
    // The drawing of one flag by code; empty when unknown.
    static VectorDrawing Draw(std::string_view code);
};
