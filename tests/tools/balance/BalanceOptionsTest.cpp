// The --balance options on the command line: what they give and the one-line
// errors for what is wrong.
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {
// Puts the program name in front, as a real command line has it, so the cases list only their
// options. The argv pointers lead into args, this call's own copy, and are good only until it
// returns.
bool ParseArgs(std::vector<std::string> args, CommandLine& cl, std::string& error) {
    args.insert(args.begin(), "cupfall");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return cl.Parse(static_cast<int>(argv.size()), argv.data(), error);
}
}  // namespace

TEST(BalanceOptions, AStudyIsReadWithItsDefaults) {
    CommandLine cl;
    std::string error;
    // The shard text 2/5 is split into index 2 and count 5, and the range 3-12 keeps both ends as
    // given.
    ASSERT_TRUE(ParseArgs({"--balance", "--levels", "3-12", "--runs", "7", "--jobs", "4", "--csv", "a.csv", "--chart", "a.png",
                           "--shard", "2/5"},
                          cl, error))
        << error;
    EXPECT_TRUE(cl.balance);
    EXPECT_EQ(cl.balanceLevels.first, 3);
    EXPECT_EQ(cl.balanceLevels.last, 12);
    EXPECT_EQ(cl.runs, 7);
    EXPECT_EQ(cl.jobs, 4);
    EXPECT_EQ(cl.csv, "a.csv");
    EXPECT_EQ(cl.chart, "a.png");
    EXPECT_EQ(cl.shard.index, 2);
    EXPECT_EQ(cl.shard.count, 5);

    // A fresh CommandLine is needed here, since the first one already holds 7 runs, 4 jobs and a
    // shard, which would hide the defaults.
    CommandLine plain;
    ASSERT_TRUE(ParseArgs({"--balance", "--levels", "30"}, plain, error)) << error;
    EXPECT_EQ(plain.balanceLevels.first, 1) << "a plain count means levels 1 to N";
    EXPECT_EQ(plain.balanceLevels.last, 30);
    EXPECT_EQ(plain.runs, 20);
    EXPECT_EQ(plain.jobs, 0) << "one worker per core";
    EXPECT_EQ(plain.shard.count, 1);
}

TEST(BalanceOptions, BadOptionsGetOneLineNamingWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Each case pairs a command line with text its error must contain. 5-2 runs backwards, shard
    // 3/2 has an index above its count, and the last case ends before the value that --csv needs.
    const Case cases[] = {
        {{"--balance", "--levels", "5-2"}, "--levels 5-2"},
        {{"--balance", "--levels", "1-3", "--runs", "0"}, "--runs"},
        {{"--balance", "--levels", "1-3", "--jobs", "0"}, "--jobs"},
        {{"--balance", "--levels", "1-3", "--shard", "3/2"}, "--shard 3/2"},
        {{"--balance", "--levels", "1-3", "--shard", "two"}, "--shard"},
        {{"--balance"}, "--balance needs --levels"},
        {{"--runs", "5"}, "--runs goes with --balance"},
        {{"--balance", "--levels", "1-3", "--autoplay"}, "--balance cannot go with"},
        {{"--balance", "--levels", "1-3", "--csv"}, "--csv needs a value"},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(ParseArgs(c.args, cl, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // A line break anywhere fails the case, even at the very end, so the message must come
        // without its own newline.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}
