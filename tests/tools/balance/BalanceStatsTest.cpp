// A level's figures: mean and spread, star shares, shards merged, CSV rows.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/balance/BalanceStats.h"

namespace {
// Sets only the figures the statistics tests look at; the seed and the steps keep their defaults.
BalanceRun MakeRun(int level, int run, bool win, long long score, int stars, long long balls, double seconds) {
    BalanceRun r;
    r.level = level;
    r.run = run;
    r.win = win;
    r.score = score;
    r.stars = stars;
    r.balls = balls;
    r.simSeconds = seconds;
    return r;
}
}  // namespace

TEST(BalanceStats, LevelFiguresFromRuns) {
    // The level 1 run sits among those of level 2 on purpose: PerLevel has to group by level and
    // return the levels in rising order.
    std::vector<BalanceRun> runs = {MakeRun(2, 0, true, 10, 3, 100, 20), MakeRun(1, 0, false, 0, 0, 50, 10), MakeRun(2, 1, false, 20, 1, 200, 40),
                                    MakeRun(2, 2, true, 30, 2, 300, 60), MakeRun(2, 3, true, 40, 3, 400, 80)};
    auto levels = BalanceStats::PerLevel(runs);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].level, 1);
    EXPECT_DOUBLE_EQ(levels[0].scoreSpread(), 0.0) << "one run has no spread";
    const LevelStats& s = levels[1];
    EXPECT_EQ(s.runs, 4);
    EXPECT_DOUBLE_EQ(s.winRate(), 0.75);
    EXPECT_DOUBLE_EQ(s.scoreMean, 25.0);
    // The scores 10, 20, 30 and 40 lie around 25, so the squares add up to 225 + 25 + 25 + 225 =
    // 500, divided by 3, one less than the number of runs.
    EXPECT_NEAR(s.scoreSpread(), std::sqrt(500.0 / 3.0), 1e-9);  // sample standard deviation
    EXPECT_DOUBLE_EQ(s.starShare(0), 0.0);
    // The four runs have 3, 1, 2 and 3 stars: one in four has a single star, two in four have
    // three, and the sum is 9.
    EXPECT_DOUBLE_EQ(s.starShare(1), 0.25);
    EXPECT_DOUBLE_EQ(s.starShare(3), 0.5);
    EXPECT_DOUBLE_EQ(s.meanStars(), 9.0 / 4.0);
    EXPECT_DOUBLE_EQ(s.ballsMean, 250.0);
    EXPECT_DOUBLE_EQ(s.secondsMean, 50.0);

    const std::string table = BalanceStats::Table(levels);
    EXPECT_NE(table.find("75.0"), std::string::npos) << table;
}

TEST(BalanceStats, ShardRowsConcatenateAndMergeToTheWholeStudy) {
    std::vector<BalanceRun> all;
    // The win rule gives uneven levels: at level 3 the product always divides by 3, so every run
    // is lost, while levels 1 and 2 lose only runs 0, 3 and 6.
    for (int level = 1; level <= 3; ++level)
        for (int run = 0; run < 9; ++run)
            all.push_back(MakeRun(level, run, (run * level) % 3 != 0, 37 * run + level * level, (run + level) % 4, 10 * run + 3, 1.5 * run));
    const auto whole = BalanceStats::PerLevel(all);

    // Three shards, as three machines would write them, then concatenated.
    std::string concatenated = BalanceStats::CsvHeader();
    // The split follows run % 3, so k starts at 0 here while the label written to the rows starts
    // at 1.
    for (int k = 0; k < 3; ++k) {
        std::vector<BalanceRun> part;
        for (const auto& r : all)
            if (r.run % 3 == k) part.push_back(r);
        concatenated += BalanceStats::CsvRows(BalanceStats::PerLevel(part), std::to_string(k + 1) + "/3");
    }
    std::vector<LevelStats> merged(3);
    int rows = 0;
    // Starts after the header's newline. Each row is then cut at its own newline, so a last row
    // without one would not be read.
    size_t pos = concatenated.find('\n') + 1;
    for (size_t nl; (nl = concatenated.find('\n', pos)) != std::string::npos; pos = nl + 1) {
        LevelStats s;
        ASSERT_TRUE(BalanceStats::ParseCsvRow(concatenated.substr(pos, nl - pos), s));
        // Levels 1 to 3 map to slots 0 to 2. The first row of a level merges into an empty
        // LevelStats, which must take over that row's figures unchanged.
        merged[s.level - 1].Merge(s);
        ++rows;
    }
    EXPECT_EQ(rows, 9);
    EXPECT_FALSE(BalanceStats::ParseCsvRow(BalanceStats::CsvHeader(), merged[0])) << "the header is no row";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(merged[i].runs, whole[i].runs);
        EXPECT_EQ(merged[i].wins, whole[i].wins);
        EXPECT_EQ(merged[i].stars, whole[i].stars);
        // Counts must match exactly, but means and spreads have been through CSV text and a
        // different order of adding, so they get a small tolerance.
        EXPECT_NEAR(merged[i].scoreMean, whole[i].scoreMean, 1e-6);
        // Averaging the shards' spreads would not pass: the merge also has to account for the
        // distance between the shards' means.
        EXPECT_NEAR(merged[i].scoreSpread(), whole[i].scoreSpread(), 1e-6);
        EXPECT_NEAR(merged[i].ballsMean, whole[i].ballsMean, 1e-6);
        EXPECT_NEAR(merged[i].secondsMean, whole[i].secondsMean, 1e-6);
    }
}
