// Level ranges, shards and run seeds of a balance study.
#include <gtest/gtest.h>

#include <set>

#include "tools/balance/BalancePlan.h"

// One table form serves ranges and shards. The numbers a and b are compared only when ok is true,
// so refused texts just carry zeros.
TEST(BalancePlan, RangesAndShardsAreReadOrRefusedWithOneLine) {
    struct Case {
        const char* text;
        bool ok;
        int a, b;
    };
    // A single level is written 7-7. The bare 3 is refused here although --levels 30 is accepted
    // on the command line, so a plain count must not be left to ParseRange.
    for (const Case& c : {Case{"1-30", true, 1, 30}, Case{"7-7", true, 7, 7}, Case{"5-2", false, 0, 0}, Case{"0-3", false, 0, 0},
                          Case{"3", false, 0, 0}, Case{"1-2-3", false, 0, 0}, Case{"a-b", false, 0, 0}, Case{"-4", false, 0, 0},
                          Case{"1-", false, 0, 0}}) {
        LevelRange r;
        std::string error;
        EXPECT_EQ(BalancePlan::ParseRange(c.text, r, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r.first, c.a);
            EXPECT_EQ(r.last, c.b);
        } else {
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
    // The index counts from 1 up to the count, both included, which is why 0/2, 3/2 and 1/0 are
    // refused.
    for (const Case& c : {Case{"1/1", true, 1, 1}, Case{"2/3", true, 2, 3}, Case{"3/2", false, 0, 0}, Case{"0/2", false, 0, 0},
                          Case{"1/0", false, 0, 0}, Case{"1", false, 0, 0}, Case{"1/2/3", false, 0, 0}}) {
        Shard s;
        std::string error;
        EXPECT_EQ(BalancePlan::ParseShard(c.text, s, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(s.index, c.a);
            EXPECT_EQ(s.count, c.b);
        } else {
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
        }
    }
}

TEST(BalancePlan, ShardsSplitEveryRunExactlyOnceWithTheSameSeeds) {
    // Both ends belong to the range, so levels 3, 4, 5 and 6 with 10 runs each give 40 tasks.
    const LevelRange levels{3, 6};
    const auto whole = BalancePlan::Tasks(levels, 10, Shard{1, 1}, 42);
    ASSERT_EQ(whole.size(), 40u);
    std::set<uint64_t> seeds;
    for (const auto& t : whole) seeds.insert(t.seed);
    EXPECT_EQ(seeds.size(), whole.size()) << "every (level, run) has its own seed";

    // A multiset keeps duplicates, so a task handed to two shards makes the comparison fail, where
    // a plain set would hide it.
    std::multiset<std::tuple<int, int, uint64_t>> joined;
    for (int k = 1; k <= 3; ++k)
        for (const auto& t : BalancePlan::Tasks(levels, 10, Shard{k, 3}, 42)) {
            // Runs count from 0 and shards from 1. Of 10 runs, shard 1 takes 0, 3, 6 and 9 of each
            // level, and shards 2 and 3 take three each.
            EXPECT_EQ(t.run % 3, k - 1);
            joined.insert({t.level, t.run, t.seed});
        }
    std::multiset<std::tuple<int, int, uint64_t>> all;
    for (const auto& t : whole) all.insert({t.level, t.run, t.seed});
    EXPECT_EQ(joined, all);

    // A seed depends only on the base seed, the level and the run.
    EXPECT_EQ(BalancePlan::RunSeed(42, 5, 3), BalancePlan::RunSeed(42, 5, 3));
    EXPECT_NE(BalancePlan::RunSeed(42, 5, 3), BalancePlan::RunSeed(43, 5, 3));
    // Level and run must not be interchangeable in the seed, or level 5 run 3 would play the same
    // as level 3 run 5.
    EXPECT_NE(BalancePlan::RunSeed(42, 5, 3), BalancePlan::RunSeed(42, 3, 5));
    // The unsigned seed stays within the signed 64-bit range, so it keeps its value when held as a
    // signed number.
    EXPECT_LE(BalancePlan::RunSeed(42, 5, 3), static_cast<uint64_t>(INT64_MAX));
}
