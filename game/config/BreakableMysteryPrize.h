// Breakable walls that hide a prize.
#pragma once
#include <string>

#include "game/config/FieldCheck.h"

struct BreakableMysteryPrize {
    bool Enabled = false;       // a breakable wall may become a mystery-prize wall
    float ShowChance = 1.f;     // probability 0..1
    float ItemChance = 500.f;   // weight of a skin prize
    float StarChance = 50.f;    // weight of a star prize
    bool UseRV = true;
    bool UseFS = true;
    // The fields taken together: "" when they agree, else what is wrong.
    std::string CheckFields() const {
        return FieldCheck::First(
            {FieldCheck::InRange("ShowChance", ShowChance, 0, 1), FieldCheck::NotNegative("ItemChance", ItemChance),
             FieldCheck::NotNegative("StarChance", StarChance),
             Enabled && ItemChance + StarChance <= 0.f ? "StarChance and ItemChance must not both be 0 while Enabled"
                                                       : std::string()});
    }
};
