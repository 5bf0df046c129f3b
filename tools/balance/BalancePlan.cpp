#include "tools/balance/BalancePlan.h"

#include <charconv>

namespace {
bool ParseWhole(const std::string& s, long long lo, long long hi, int& out) {
    long long v = 0;
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, v);
    if (s.empty() || r.ec != std::errc() || r.ptr != e || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Splits "x<sep>y" at its only separator.
bool SplitAt(const std::string& text, char sep, std::string& a, std::string& b) {
    size_t p = text.find(sep);
    if (p == std::string::npos || text.find(sep, p + 1) != std::string::npos) return false;
    a = text.substr(0, p);
    b = text.substr(p + 1);
    return true;
}

uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

namespace BalancePlan {

bool ParseRange(const std::string& text, LevelRange& out, std::string& error) {
    std::string a, b;
    LevelRange r;
    if (!SplitAt(text, '-', a, b) || !ParseWhole(a, 1, 1000000, r.first) || !ParseWhole(b, 1, 1000000, r.last)) {
        error = "--levels takes a range of levels A-B such as 1-30, not '" + text + "'";
        return false;
    }
    if (r.first > r.last) {
        error = "--levels " + text + ": the first level is after the last (write " + b + "-" + a + ")";
        return false;
    }
    out = r;
    return true;
}

bool ParseShard(const std::string& text, Shard& out, std::string& error) {
    std::string a, b;
    Shard s;
    if (!SplitAt(text, '/', a, b) || !ParseWhole(a, 1, 1000000, s.index) || !ParseWhole(b, 1, 1000000, s.count)) {
        error = "--shard takes K/N (this machine's share K of N, both from 1), not '" + text + "'";
        return false;
    }
    if (s.index > s.count) {
        error = "--shard " + text + ": share " + a + " does not exist among " + b + " shares";
        return false;
    }
    out = s;
    return true;
}

uint64_t RunSeed(uint64_t baseSeed, int level, int run) {
    uint64_t h = SplitMix(baseSeed);
    h = SplitMix(h ^ static_cast<uint64_t>(static_cast<uint32_t>(level)));
    h = SplitMix(h ^ (static_cast<uint64_t>(static_cast<uint32_t>(run)) << 32));
    // The game's seed option takes values up to INT64_MAX; stay inside it.
    return h & 0x7FFFFFFFFFFFFFFFull;
}

std::vector<BalanceTask> Tasks(const LevelRange& levels, int runs, const Shard& shard, uint64_t baseSeed) {
    std::vector<BalanceTask> tasks;
    for (int level = levels.first; level <= levels.last; ++level)
        for (int run = 0; run < runs; ++run)
            if (shard.Takes(run)) tasks.push_back({level, run, RunSeed(baseSeed, level, run)});
    return tasks;
}

}  // namespace BalancePlan
