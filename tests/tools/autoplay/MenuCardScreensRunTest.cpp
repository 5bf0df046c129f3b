// The card screens over the menu through the built-in player, from the
// outside: a player back after a day and a half finds the resting bonus and
// the daily rewards' new day waiting; the player passes each as it comes up
// (none left open for the player to wait out) and each stores its claim.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/ProgramRun.h"

namespace {
using program_run::TempDir;

nlohmann::json Prefs(const std::string& dir) {
    program_run::Outcome r = program_run::Run(CUPFALL_EXE, "--dump-prefs --data-dir " + dir);
    EXPECT_EQ(r.rc, 0);
    return nlohmann::json::parse(r.out);
}
}  // namespace

TEST(MenuCardScreensRun, TheRestingBonusAndTheDailyRewardsArePassedInTurn) {
    TempDir dir;
    const std::string settings = dir.path + "/features.json";
    std::ofstream(settings) << R"({"testAds": true, "records": {"GeneralConfig": {"IsDailyRewardsEnabled": true},
                                   "RestingBonusConfig": {"IsEnabled": true}}})";
    const std::string data = dir.path + "/store";
    // From a fresh store the player reaches level 5, where the daily rewards start.
    const std::string run = "--headless --autoplay --seed 7 --log-level warning --data-dir " + data +
                            " --publisher-settings " + settings + " --now ";
    program_run::Outcome first = program_run::Run(CUPFALL_EXE, "--levels 8 " + run + "2025-03-01T09:00:00");
    ASSERT_EQ(first.rc, 0) << first.err;
    const nlohmann::json before = Prefs(data);
    ASSERT_EQ(before.value("Ostrel_DailyRewards_claimLength", 0), 1) << "the first day's card is claimed";
    const std::string rested = before.value("Ostrel.Optimization.RestingBonus.Start", "");
    ASSERT_FALSE(rested.empty());

    program_run::Outcome second = program_run::Run(CUPFALL_EXE, "--levels 3 " + run + "2025-03-02T21:00:00");
    ASSERT_EQ(second.rc, 0) << second.err;
    EXPECT_EQ(second.err.find("did not close"), std::string::npos) << second.err;
    const nlohmann::json after = Prefs(data);
    EXPECT_EQ(after.value("Ostrel_DailyRewards_claimLength", 0), 2) << "the second day's card is claimed";
    EXPECT_NE(after.value("Ostrel.Optimization.RestingBonus.Start", ""), rested) << "the bonus was claimed: its clock restarted";
}
