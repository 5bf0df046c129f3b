/*
 * Checks which arguments the option parser accepts, what it stores, and that a refusal's message
 * names the option or value at fault. The tests go through a helper that turns a list of strings
 * into an argv, and each case parses into a new CommandLine, so no result carries over. Output
 * paths are judged in a second step, on an object that has already parsed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
// Takes the list by value because it adds a program name as argv[0] and hands out pointers into
// the strings. The insert must come before those pointers are taken, since it moves the strings.
bool Parse(std::vector<std::string> args, CommandLine& cl, std::string& error) {
    args.insert(args.begin(), "cupfall");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return cl.Parse(static_cast<int>(argv.size()), argv.data(), error);
}
}  // namespace

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--frames", "400", "--log-level", "debug", "--data-dir", "/tmp/x", "--seed", "7",
                       "--publisher-settings", "p.json", "--quality", "2", "--scene", "demo", "--batching", "off"},
                      cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 400);
    EXPECT_EQ(cl.logLevel, "debug");
    EXPECT_EQ(cl.dataDir, "/tmp/x");
    // The fallbacks 0 and -1 differ from the expected 7 and 2, so an option that was never stored
    // fails as well.
    EXPECT_EQ(cl.seed.value_or(0), 7u);
    EXPECT_EQ(cl.publisherSettings, "p.json");
    EXPECT_EQ(cl.quality.value_or(-1), 2);
    EXPECT_EQ(cl.scene, "demo");
    EXPECT_FALSE(cl.batching);
}

TEST(CommandLineTest, RefusesWhatItDoesNotUnderstandNamingIt) {
    struct Case { std::vector<std::string> args; std::string mentions; };
    // An option name after --frames counts as a missing value. A date without a time and an
    // impossible date such as 30 February get different messages.
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--log-level", "loud"}, "loud"},
        {{"--quality", "5"}, "--quality"},
        {{"--batching", "no"}, "--batching takes on or off, not 'no'"},
        {{"--seed", "-1"}, "--seed"},
        {{"--scene", "nowhere"}, "nowhere"},
        {{"--autoplya"}, "--autoplya"},
        {{"--now", "2026-12-24"}, "--now: '2026-12-24' is not a local date and time such as 2026-12-24T08:00:00"},
        {{"--now", "2026-02-30T08:00:00"}, "--now: '2026-02-30T08:00:00' is not a valid date and time"},
    };
    for (const auto& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(Parse(c.args, cl, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(CommandLineTest, NowIsALocalInstantInTheProcesssTimeZone) {
    const char* saved = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer from getenv; afterwards saved only
    // tells whether TZ was set.
    const std::string keep = saved ? saved : "";
    ::setenv("TZ", "Asia/Tokyo", 1);
    ::tzset();
    CommandLine cl;
    std::string error;
    // EXPECT rather than ASSERT: an early return would leave Tokyo time to later tests.
    EXPECT_TRUE(Parse({"--now", "2026-12-24T08:00:00"}, cl, error)) << error;
    EXPECT_EQ(cl.now.value_or(0), 1798099200 - 9 * 3600);  // 08:00 in Tokyo is 23:00 UTC the day before
    saved ? ::setenv("TZ", keep.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
}

TEST(CommandLineTest, ContradictingOrIdleOptionsAreRefusedNamingBoth) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    };
    // Some pairs exclude each other; --levels 5 is refused because it has no effect without
    // --autoplay. The last two rows expect the word "empty" beside the option's name.
    const Case cases[] = {
        {{"--dump-level", "--autoplay"}, {"--dump-level", "--autoplay"}},
        {{"--dump-prefs", "--dump-level"}, {"--dump-prefs", "--dump-level"}},
        {{"--dump-prefs", "--autoplay"}, {"--dump-prefs", "--autoplay"}},
        {{"--levels", "5"}, {"--levels", "--autoplay"}},
        {{"--autoplay", "--scene", "demo"}, {"--scene", "--autoplay"}},
        {{"--autoplay", "--levels", ""}, {"--levels", "empty"}},
        {{"--data-dir", ""}, {"--data-dir", "empty"}},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(Parse(c.args, cl, error)) << c.args[0];
        for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    }
}

TEST(CommandLineTest, OutputPathsAreCheckedBeforeAnyWork) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;  // "" = accepted
    };
    const Case cases[] = {
        {{"--balance", "--levels", "1-2", "--chart", "/nonexistent/x.png"}, "--chart '/nonexistent/x.png'"},
        {{"--balance", "--levels", "1-2", "--csv", "/tmp"}, "is a folder"},
        {{"--screenshot", "/nonexistent/s.png"}, "--screenshot"},
        {{"--balance", "--levels", "1-2", "--csv", "/tmp/cupfall-ok.csv"}, ""},
        {{"--screenshot", "shot.png"}, ""},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        // Unusable paths parse too: the refusal comes from CheckOutputs.
        ASSERT_TRUE(Parse(c.args, cl, error)) << error;
        EXPECT_EQ(cl.CheckOutputs(error), *c.mentions == '\0') << c.args.back();
        if (*c.mentions) {
            EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        }
    }
}
