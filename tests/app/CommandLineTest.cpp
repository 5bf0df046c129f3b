#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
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
                       "--publisher-settings", "p.json", "--quality", "2", "--scene", "demo"},
                      cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 400);
    EXPECT_EQ(cl.logLevel, "debug");
    EXPECT_EQ(cl.dataDir, "/tmp/x");
    EXPECT_EQ(cl.seed.value_or(0), 7u);
    EXPECT_EQ(cl.publisherSettings, "p.json");
    EXPECT_EQ(cl.quality.value_or(-1), 2);
    EXPECT_EQ(cl.scene, "demo");
}

TEST(CommandLineTest, RefusesWhatItDoesNotUnderstandNamingIt) {
    struct Case { std::vector<std::string> args; std::string mentions; };
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--log-level", "loud"}, "loud"},
        {{"--quality", "5"}, "--quality"},
        {{"--seed", "-1"}, "--seed"},
        {{"--scene", "nowhere"}, "nowhere"},
        {{"--autoplya"}, "--autoplya"},
    };
    for (const auto& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(Parse(c.args, cl, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}
