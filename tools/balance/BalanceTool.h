// cupfall --balance: plays levels A..B R times each on worker processes and
// reports per level the win rate, the score's mean and spread, the share of
// each star count, the mean balls created and the mean duration.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/balance/BalancePlan.h"
#include "tools/balance/WorkerPool.h"

struct BalanceOptions {
    LevelRange levels;
    int runs = 1;
    int jobs = 0;            // 0 = one per core
    std::string csv;         // "" = no CSV
    std::string chart;       // "" = no chart
    Shard shard;
    uint64_t baseSeed = 0;
    bool takeOffers = false;  // the player took every extra-ball video (said in the table's heading)
};

namespace BalanceTool {
// Workers used for `jobs` (0 = the machine's core count).
int JobCount(int jobs);
// Runs the study; prints the table on `out` and errors on stderr.
// Returns the process exit code (0, or 1 with one error line).
int Run(const BalanceOptions& options, const WorkerPool::Launch& launch, std::FILE* out);
}  // namespace BalanceTool
