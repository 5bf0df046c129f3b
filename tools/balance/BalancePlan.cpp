/*
 * Turns a study's range, run count, shard and base seed into a list of seeded runs, without any
 * shared state.
 */
#include "tools/balance/BalancePlan.h"

namespace {
uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

namespace BalancePlan {

uint64_t RunSeed(uint64_t baseSeed, int level, int run) {
    // Hashing after each input makes level and run count by position, so swapping them gives
    // another seed.
    uint64_t h = SplitMix(baseSeed);
    h = SplitMix(h ^ static_cast<uint64_t>(static_cast<uint32_t>(level)));
    h = SplitMix(h ^ (static_cast<uint64_t>(static_cast<uint32_t>(run)) << 32));
    // The game's seed option takes values up to INT64_MAX; stay inside it.
    return h & 0x7FFFFFFFFFFFFFFFull;
}

std::vector<BalanceTask> Tasks(const LevelRange& levels, int runs, const Shard& shard, uint64_t baseSeed) {
    std::vector<BalanceTask> tasks;
    // Shard 2/3 of five runs takes runs 1 and 4 of each level.
    for (int level = levels.first; level <= levels.last; ++level)
        for (int run = 0; run < runs; ++run)
            if (shard.Takes(run)) tasks.push_back({level, run, RunSeed(baseSeed, level, run)});
    return tasks;
}

}  // namespace BalancePlan
