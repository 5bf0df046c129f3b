// Breakable walls that hide a prize.
#pragma once

struct BreakableMysteryPrize {
    bool Enabled = false;       // a breakable wall may become a mystery-prize wall
    float ShowChance = 1.f;     // probability 0..1
    float ItemChance = 500.f;   // weight of a skin prize
    float StarChance = 50.f;    // weight of a star prize
    bool UseRV = true;
    bool UseFS = true;
};
