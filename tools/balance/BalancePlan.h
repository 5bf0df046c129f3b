// What a balance study plays: the levels A..B, R runs of each, the share of
// those runs this machine takes (--shard K/N), and the seed of every run.
#pragma once
#include <charconv>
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
// The seed of run `run` of `level`: the same on every machine and every
// shard, different for every (level, run), mixed with the study's base seed.
uint64_t RunSeed(uint64_t baseSeed, int level, int run);
// Every run this shard plays, level by level, runs in order.
std::vector<BalanceTask> Tasks(const LevelRange& levels, int runs, const Shard& shard, uint64_t baseSeed);
}  // namespace BalancePlan

// The option readers are inline so the command line can use them without
// linking the balance module.
namespace BalancePlan {
namespace Detail {
inline bool ParseWhole(const std::string& s, long long lo, long long hi, int& out) {
    long long v = 0;
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, v);
    if (s.empty() || r.ec != std::errc() || r.ptr != e || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Splits "x<sep>y" at its only separator.
inline bool SplitAt(const std::string& text, char sep, std::string& a, std::string& b) {
    size_t p = text.find(sep);
    if (p == std::string::npos || text.find(sep, p + 1) != std::string::npos) return false;
    a = text.substr(0, p);
    b = text.substr(p + 1);
    return true;
}
}  // namespace Detail

// "A-B" with 1 <= A <= B; false with one error line otherwise.
inline bool ParseRange(const std::string& text, LevelRange& out, std::string& error) {
    std::string a, b;
    LevelRange r;
    if (!Detail::SplitAt(text, '-', a, b) || !Detail::ParseWhole(a, 1, 1000000, r.first) || !Detail::ParseWhole(b, 1, 1000000, r.last)) {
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

// "K/N" with 1 <= K <= N; false with one error line otherwise.
inline bool ParseShard(const std::string& text, Shard& out, std::string& error) {
    std::string a, b;
    Shard s;
    if (!Detail::SplitAt(text, '/', a, b) || !Detail::ParseWhole(a, 1, 1000000, s.index) || !Detail::ParseWhole(b, 1, 1000000, s.count)) {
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

}  // namespace BalancePlan
