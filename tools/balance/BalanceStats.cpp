/*
 * Adds single runs up into per-level figures and turns those into a terminal table or CSV rows.
 * PerLevel groups the runs and feeds them to LevelStats::Add; Merge joins two partial sums of one
 * level. The score is kept as a mean and a sum of squared distances, from which scoreSpread
 * derives the deviation on demand. ParseCsvRow goes the other way and rebuilds those sums from the
 * printed shares and deviation, so that a row read back can be merged.
 */
#include "tools/balance/BalanceStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

void LevelStats::Add(const BalanceRun& r) {
    level = r.level;
    ++runs;
    if (r.win) ++wins;
    const double x = static_cast<double>(r.score);
    // The distance is taken before the mean moves and multiplied by the distance after it. Scores
    // 10 and 20 give means 10 and 15 and add 0 and then 10 * 5 = 50 to scoreM2. runs has to be
    // raised first, as it is the divisor.
    const double d = x - scoreMean;
    scoreMean += d / runs;
    scoreM2 += d * (x - scoreMean);
    // The clamp keeps the index inside the four counters whatever the run reports.
    stars[std::clamp(r.stars, 0, 3)] += 1;
    ballsMean += (static_cast<double>(r.balls) - ballsMean) / runs;
    secondsMean += (r.simSeconds - secondsMean) / runs;
    if (r.fever) ++fevers;
}

void LevelStats::Merge(const LevelStats& o) {
    if (o.runs == 0) return;
    if (runs == 0) { *this = o; return; }
    // The counts become doubles so that the products and divisions below are not done in integers.
    // Merging single runs of 10 and 20 gives d = 10, scoreM2 = 100 * 1 * 1 / 2 = 50 and mean 15,
    // the same as adding both to one record.
    const double n = runs, m = o.runs, total = n + m;
    const double d = o.scoreMean - scoreMean;
    scoreM2 += o.scoreM2 + d * d * n * m / total;
    scoreMean += d * m / total;
    ballsMean += (o.ballsMean - ballsMean) * m / total;
    secondsMean += (o.secondsMean - secondsMean) * m / total;
    for (int i = 0; i < 4; ++i) stars[i] += o.stars[i];
    wins += o.wins;
    fevers += o.fevers;
    runs += o.runs;
}

// Divides by runs - 1, so scoreM2 = 50 over two runs gives about 7.07. The max keeps a negative
// rounding error away from the square root.
double LevelStats::scoreSpread() const { return runs > 1 ? std::sqrt(std::max(0.0, scoreM2 / (runs - 1))) : 0.0; }

double LevelStats::meanStars() const {
    if (!runs) return 0.0;
    return static_cast<double>(stars[1] + 2 * stars[2] + 3 * stars[3]) / runs;
}

namespace BalanceStats {

std::vector<LevelStats> PerLevel(const std::vector<BalanceRun>& runs) {
    // The map yields levels in ascending order. It holds pointers into the caller's vector, which
    // stays unchanged while they are in use.
    std::map<int, std::vector<const BalanceRun*>> byLevel;
    for (const BalanceRun& r : runs) byLevel[r.level].push_back(&r);
    std::vector<LevelStats> out;
    for (auto& [level, list] : byLevel) {
        // Runs arrive in the order workers finish them; add them in run order
        // so the figures do not depend on the number of workers.
        std::sort(list.begin(), list.end(), [](const BalanceRun* a, const BalanceRun* b) { return a->run < b->run; });
        LevelStats s;
        s.level = level;
        for (const BalanceRun* r : list) s.Add(*r);
        out.push_back(s);
    }
    return out;
}

namespace {
std::string Printf(const char* fmt, auto... args) {
    // snprintf cuts text beyond 255 characters, so a row format used with this must stay shorter.
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}
}  // namespace

std::string Table(const std::vector<LevelStats>& levels) {
    std::string t = "level  runs   win%   score mean   score sd   0*%   1*%   2*%   3*%   balls   sim s  fever%\n";
    for (const LevelStats& s : levels)
        t += Printf("%5d %5d %6.1f %12.1f %10.1f %5.0f %5.0f %5.0f %5.0f %7.1f %7.1f %7.0f\n", s.level, s.runs, 100.0 * s.winRate(),
                    s.scoreMean, s.scoreSpread(), 100.0 * s.starShare(0), 100.0 * s.starShare(1), 100.0 * s.starShare(2),
                    100.0 * s.starShare(3), s.ballsMean, s.secondsMean, 100.0 * s.feverShare());
    return t;
}

std::string CsvHeader() {
    return "level,shard,runs,wins,win_rate,score_mean,score_sd,stars0,stars1,stars2,stars3,balls_mean,sim_seconds_mean,fever_rate\n";
}

std::string CsvRows(const std::vector<LevelStats>& levels, const std::string& shard) {
    std::string out;
    // Enough digits that a row read back and merged gives the same figures.
    for (const LevelStats& s : levels)
        out += Printf("%d,%s,%d,%d,%.6f,%.10g,%.10g,%.6f,%.6f,%.6f,%.6f,%.10g,%.10g,%.6f\n", s.level, shard.c_str(), s.runs, s.wins,
                      s.winRate(), s.scoreMean, s.scoreSpread(), s.starShare(0), s.starShare(1), s.starShare(2), s.starShare(3),
                      s.ballsMean, s.secondsMean, s.feverShare());
    return out;
}

// The shard and win rate cells are not read; the rate follows from wins and runs. out is written
// only after the checks pass, so a rejected row leaves it untouched.
bool ParseCsvRow(const std::string& line, LevelStats& out) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
    if (f.size() != 14) return false;
    try {
        LevelStats s;
        size_t used = 0;
        // The header line fails here, since stoi throws on "level"; a number with trailing text is
        // caught by the used check.
        s.level = std::stoi(f[0], &used);
        if (used != f[0].size()) return false;
        s.runs = std::stoi(f[2]);
        s.wins = std::stoi(f[3]);
        s.scoreMean = std::stod(f[5]);
        const double sd = std::stod(f[6]);
        // Reverses scoreSpread: a deviation of 7.0710678 over two runs gives back 50.
        s.scoreM2 = s.runs > 1 ? sd * sd * (s.runs - 1) : 0.0;
        // Shares return to whole counts by rounding: 0.333333 of 3 runs is 0.999999, which becomes
        // 1.
        for (int i = 0; i < 4; ++i) s.stars[i] = static_cast<int>(std::lround(std::stod(f[7 + i]) * s.runs));
        s.ballsMean = std::stod(f[11]);
        s.secondsMean = std::stod(f[12]);
        s.fevers = static_cast<int>(std::lround(std::stod(f[13]) * s.runs));
        if (s.runs < 0 || s.wins < 0 || s.wins > s.runs) return false;
        out = s;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace BalanceStats
