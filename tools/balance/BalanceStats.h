// The figures of a balance study: what one run gave, what a level's runs add
// up to, and the table and CSV that show them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What one played run gave (the part of the built-in player's record a
// balance study reads).
struct BalanceRun {
    int level = 0;
    int run = 0;
    uint64_t seed = 0;
    bool win = false;
    long long score = 0;
    int stars = 0;          // 0..3
    long long balls = 0;    // physical balls created
    int steps = 0;
    long long reduced = 0;
    long long frames = 0;
    double simSeconds = 0;
    bool fever = false;     // the fever ending fired
};

// A level's runs added up. Mean and spread are kept with Welford's update so
// that shards added up on different machines combine exactly.
struct LevelStats {
    int level = 0;
    int runs = 0;
    int wins = 0;
    double scoreMean = 0;
    double scoreM2 = 0;     // sum of squared distances from the mean
    std::array<int, 4> stars{};
    double ballsMean = 0;
    double secondsMean = 0;
    int fevers = 0;         // runs in which the fever ending fired

    void Add(const BalanceRun& r);
    // Adds another part of the same level's study (another shard).
    void Merge(const LevelStats& o);

    double winRate() const { return runs ? static_cast<double>(wins) / runs : 0.0; }
    // Sample standard deviation of the score (0 with fewer than two runs).
    double scoreSpread() const;
    double starShare(int n) const { return runs ? static_cast<double>(stars[n]) / runs : 0.0; }
    double meanStars() const;
    double feverShare() const { return runs ? static_cast<double>(fevers) / runs : 0.0; }
};

namespace BalanceStats {
// One LevelStats per level, in level order, from runs in any order.
std::vector<LevelStats> PerLevel(const std::vector<BalanceRun>& runs);
// The table printed on the terminal.
std::string Table(const std::vector<LevelStats>& levels);
// The CSV header line (with its newline).
std::string CsvHeader();
// One CSV line per level (no header), with the shard that played it, so the
// files of every shard concatenate under one header.
std::string CsvRows(const std::vector<LevelStats>& levels, const std::string& shard);
// Reads one row written by CsvRows back; false when it is not such a row.
bool ParseCsvRow(const std::string& line, LevelStats& out);
}  // namespace BalanceStats
