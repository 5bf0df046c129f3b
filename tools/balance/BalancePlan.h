// What a balance study plays: the levels A..B, R runs of each, the share of
// those runs this machine takes (--shard K/N), and the seed of every run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct LevelRange {
    int first = 1;
    int last = 1;
    int count() const { return last - first + 1; }
};

// This machine plays runs shard-1, shard-1+count, ... of every level
// (shard is counted from 1, as a batch scheduler numbers its jobs).
struct Shard {
    int index = 1;
    int count = 1;
    bool Takes(int run) const { return run % count == index - 1; }
    std::string ToString() const { return std::to_string(index) + "/" + std::to_string(count); }
};

// One run to play: level, run number within the level (0-based) and its seed.
struct BalanceTask {
    int level = 0;
    int run = 0;
    uint64_t seed = 0;
};

namespace BalancePlan {
// "A-B" with 1 <= A <= B; false with one error line otherwise.
bool ParseRange(const std::string& text, LevelRange& out, std::string& error);
// "K/N" with 1 <= K <= N; false with one error line otherwise.
bool ParseShard(const std::string& text, Shard& out, std::string& error);
// The seed of run `run` of `level`: the same on every machine and every
// shard, different for every (level, run), mixed with the study's base seed.
uint64_t RunSeed(uint64_t baseSeed, int level, int run);
// Every run this shard plays, level by level, runs in order.
std::vector<BalanceTask> Tasks(const LevelRange& levels, int runs, const Shard& shard, uint64_t baseSeed);
}  // namespace BalancePlan
