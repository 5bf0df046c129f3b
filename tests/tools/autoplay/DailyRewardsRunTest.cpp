// The daily rewards through the built-in player, from the outside: with the
// flag off nothing of the feature is stored; with it on, two days in a row
// each claim their card, and a clock turned back changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/ProgramRun.h"

namespace {
using program_run::TempDir;

// Eight levels from a fresh store: the player reaches level 5, where the feature starts.
const char* kRun = "--headless --autoplay --levels 8 --seed 7 --log-level warning";

nlohmann::json Prefs(const std::string& dir) {
    program_run::Outcome r = program_run::Run(CUPFALL_EXE, "--dump-prefs --data-dir " + dir);
    EXPECT_EQ(r.rc, 0);
    return nlohmann::json::parse(r.out);
}

nlohmann::json DailyKeys(const nlohmann::json& prefs) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : prefs.items())
        if (key.rfind("Ostrel_DailyRewards_", 0) == 0) out[key] = value;
    return out;
}
}  // namespace

TEST(DailyRewardsRun, WithTheFlagOffNothingOfTheFeatureIsStored) {
    TempDir dir;
    program_run::Outcome r = program_run::Run(CUPFALL_EXE, std::string(kRun) + " --data-dir " + dir.path);
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(DailyKeys(Prefs(dir.path)), nlohmann::json::object());
}

TEST(DailyRewardsRun, TwoDaysClaimTheirCardsAndAClockTurnedBackChangesNothing) {
    TempDir dir;
    const std::string settings = dir.path + "/daily.json";
    std::ofstream(settings) << R"({"records": {"GeneralConfig": {"IsDailyRewardsEnabled": true}}})";
    const std::string data = dir.path + "/store";
    const std::string run = std::string(kRun) + " --data-dir " + data + " --publisher-settings " + settings + " --now ";
    ASSERT_EQ(program_run::Run(CUPFALL_EXE, run + "2025-03-01T09:00:00").rc, 0);
    EXPECT_EQ(DailyKeys(Prefs(data)).value("Ostrel_DailyRewards_card_0_0_0", 0), 1);
    ASSERT_EQ(program_run::Run(CUPFALL_EXE, run + "2025-03-02T09:00:00").rc, 0);
    const nlohmann::json second = DailyKeys(Prefs(data));
    EXPECT_EQ(second.value("Ostrel_DailyRewards_streakLength", 0), 1);
    EXPECT_EQ(second.value("Ostrel_DailyRewards_card_0_0_0", 0), 1);
    EXPECT_EQ(second.value("Ostrel_DailyRewards_card_0_1_0", 0), 1);

    program_run::Outcome back = program_run::Run(CUPFALL_EXE, run + "2025-02-20T09:00:00");
    ASSERT_EQ(back.rc, 0);
    EXPECT_NE(back.err.find("before the streak's date"), std::string::npos) << back.err;
    EXPECT_EQ(DailyKeys(Prefs(data)), second);
}
