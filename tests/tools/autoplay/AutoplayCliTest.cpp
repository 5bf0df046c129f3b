// `cupfall --autoplay` and `cupfall --dump-level` from the outside: the lines
// they print, what they leave in the store, and that a seed replays a run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/ProgramRun.h"

namespace {
using program_run::TempDir;

// Runs cupfall with `args`; its standard output, and its exit code in `rc`.
std::string Cupfall(const std::string& args, int& rc) {
    program_run::Outcome r = program_run::Run(CUPFALL_EXE, args);
    rc = r.rc;
    return r.out;
}

std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

const char* kLevelKeys[] = {"level", "steps", "balls", "score", "reduced", "stars", "goals", "result", "frames", "sim_seconds"};

// Two levels on a seed whose levels are quick to play.
const char* kRun = "--headless --autoplay --levels 2 --seed 3 --json --log-level warning";
}  // namespace

TEST(AutoplayCli, LinesHaveTheirKeysAndTheStoredCountersAgreeWithThem) {
    TempDir dir;
    int rc = 0;
    std::vector<nlohmann::json> lines = Lines(Cupfall(std::string(kRun) + " --data-dir " + dir.path, rc));
    ASSERT_EQ(rc, 0);
    ASSERT_EQ(lines.size(), 3u);

    int wins = 0, stars = 0, best = 0, cumulated = 0;
    double sim = 0.0;
    for (int i = 0; i < 2; ++i) {
        const nlohmann::json& l = lines[static_cast<size_t>(i)];
        ASSERT_EQ(l.size(), std::size(kLevelKeys)) << l.dump();
        for (const char* k : kLevelKeys) EXPECT_TRUE(l.contains(k)) << k;
        EXPECT_EQ(l["goals"].size(), 3u);
        EXPECT_EQ(l["level"], 1 + wins) << "a won level moves on to the next, a lost one is played again";
        EXPECT_GT(l["balls"].get<int>(), 0);
        const bool win = l["result"] == "win";
        EXPECT_EQ(win, l["score"].get<int>() >= l["goals"][0].get<int>());
        if (win) {
            ++wins;
            stars += l["stars"].get<int>();
            best = std::max(best, l["score"].get<int>());
            cumulated += l["score"].get<int>();
        } else {
            EXPECT_EQ(l["stars"], 0);
        }
        sim += l["sim_seconds"].get<double>();
    }
    const nlohmann::json& summary = lines[2];
    EXPECT_EQ(summary["summary"], true);
    EXPECT_EQ(summary["levels"], 2);
    EXPECT_EQ(summary["wins"], wins);
    EXPECT_NEAR(summary["sim_seconds"].get<double>(), sim, 0.01);
    EXPECT_TRUE(summary.contains("wall_seconds"));

    nlohmann::json prefs = nlohmann::json::parse(Cupfall("--dump-prefs --data-dir " + dir.path, rc));
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(prefs["level"], 1 + wins);
    EXPECT_EQ(prefs["nbrPartie"], 2);
    EXPECT_EQ(prefs.value("cumulatedstars", 0), stars);
    EXPECT_EQ(prefs.value("BestScore", 0), best);
    EXPECT_EQ(prefs.value("ScoreCumulated", 0), cumulated);
}

TEST(AutoplayCli, SameSeedPlaysTheSameLevel) {
    const char* run = "--headless --autoplay --levels 1 --seed 3 --json --log-level warning";
    int rc1 = 0, rc2 = 0;
    std::vector<nlohmann::json> a = Lines(Cupfall(run, rc1)), b = Lines(Cupfall(run, rc2));
    ASSERT_EQ(rc1, 0);
    ASSERT_EQ(rc2, 0);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1]["sim_seconds"], b[1]["sim_seconds"]);
    EXPECT_EQ(a[0]["level"], 1) << "a fresh store starts at level 1";
}

TEST(AutoplayCli, DumpLevelOfTheDefaultRecordHasTheStepGeometryAndOnlyReadsTheStore) {
    TempDir dir;
    int rc = 0;
    // A store at level 1, then the listing of it.
    Cupfall("--headless --frames 1 --log-level off --data-dir " + dir.path, rc);
    const auto stamp = std::filesystem::last_write_time(dir.path + "/prefs.sqlite");
    const std::string before = Cupfall("--dump-prefs --data-dir " + dir.path, rc);
    nlohmann::json d = nlohmann::json::parse(Cupfall("--dump-level --seed 4 --log-level warning --data-dir " + dir.path, rc));
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(Cupfall("--dump-prefs --data-dir " + dir.path, rc), before);
    EXPECT_EQ(std::filesystem::last_write_time(dir.path + "/prefs.sqlite"), stamp);

    EXPECT_EQ(d["record"]["Width"], 15.0);
    EXPECT_TRUE(d["record"].contains("MultiplicatorList"));
    EXPECT_EQ(d["width"], 15.0);
    ASSERT_EQ(d["steps"].size(), 3u);
    const double bounds[3][2] = {{-39, 0}, {-78, -39}, {-117, -78}};
    const double cups[3] = {-12, -39, -78};
    for (size_t i = 0; i < 3; ++i) {
        const nlohmann::json& s = d["steps"][i];
        EXPECT_EQ(s["index"], static_cast<int>(i));
        EXPECT_DOUBLE_EQ(s["y_min"].get<double>(), bounds[i][0]);
        EXPECT_DOUBLE_EQ(s["y_max"].get<double>(), bounds[i][1]);
        EXPECT_GE(s["lines"].get<int>(), 1);
        EXPECT_GE(s["columns"].get<int>(), 1);
        int cupsSeen = 0, gates = 0;
        for (const nlohmann::json& o : s["objects"]) {
            for (const char* k : {"kind", "x", "y", "w", "h"}) EXPECT_TRUE(o.contains(k)) << o.dump();
            const double y = o["y"].get<double>();
            // (A cup's shrinking zone hangs just above it, in the step above.)
            if (o["kind"] != "shrinker") {
                EXPECT_GE(y, bounds[i][0] - 0.01) << o.dump();
                EXPECT_LE(y, bounds[i][1] + 0.01) << o.dump();
            }
            if (o["kind"] == "cup") {
                ++cupsSeen;
                EXPECT_DOUBLE_EQ(y, cups[i]);
                EXPECT_DOUBLE_EQ(o["x"].get<double>(), 0.0);
            }
            if (o["kind"] == "multiplier" || o["kind"] == "subtractor") {
                ++gates;
                EXPECT_TRUE(o.contains("number") && o.contains("mystery")) << o.dump();
            }
            if (o["kind"] == "slide") {
                EXPECT_TRUE(o.contains("x2") && o.contains("y2"));
            }
        }
        EXPECT_EQ(cupsSeen, 1) << "step " << i;
        if (i == 0) {
            EXPECT_GT(gates, 0) << "the first step has gates";
        }
    }
    EXPECT_EQ(d["final_bucket"]["kind"], "Normal");
    EXPECT_DOUBLE_EQ(d["final_bucket"]["y"].get<double>(), -117.0);
    EXPECT_DOUBLE_EQ(d["final_bucket"]["x"].get<double>(), 0.0);

    // The level asked for, and a wrong one refused with a message.
    nlohmann::json five = nlohmann::json::parse(Cupfall("--dump-level --level 5 --seed 4 --log-level warning --data-dir " + dir.path, rc));
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(five.contains("steps"));
    Cupfall("--dump-level --level zero", rc);
    EXPECT_EQ(rc, 2);
}

// Every documented switch that picks other level records plays levels that
// end like the default ones: won or lost (not stopped at the time cap),
// within about the time of a default level, with scores of the same order.
// The switched record comes up at level 1 (bigger levels), 5 and 7 (the
// balancing cohort) and 6 (the bonus-progress cohort).
TEST(AutoplayCli, EverySwitchedLevelRecordPlaysAndEndsLikeTheDefaultOnes) {
    struct Switch {
        const char* name;
        std::vector<int> switched;  // the levels that play the switch's own record
    };
    const Switch switches[] = {{"BiggerLevelConfig", {1, 2, 3, 4, 5, 6, 7}},
                               {"AB_BonusLevelProgress", {6}},
                               {"AB_BalancingMultValue1", {5, 7}}};
    for (const auto& [name, switched] : switches) {
        SCOPED_TRACE(name);
        int rc = 0;
        std::string file = std::string(CUPFALL_SOURCE_DIR) + "/tests/tools/autoplay/switches/" + name + ".json";
        auto lines = Lines(Cupfall("--headless --autoplay --levels 7 --seed 3 --json --log-level error "
                                   "--publisher-settings " + file, rc));
        ASSERT_EQ(rc, 0);
        ASSERT_EQ(lines.size(), 8u);
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const auto& l = lines[i];
            EXPECT_NE(l["result"], "timeout") << l.dump();
            if (std::find(switched.begin(), switched.end(), l["level"].get<int>()) != switched.end()) {
                EXPECT_LT(l["sim_seconds"].get<double>(), 75.0) << l.dump();
                EXPECT_LT(l["score"].get<int>(), 5000) << l.dump();
            }
            // A final bucket past the third goal is a win.
            if (l["score"].get<int>() > l["goals"][2].get<int>()) {
                EXPECT_EQ(l["result"], "win") << l.dump();
            }
        }
    }
}

// With test adverts the win screen offers its video: the player leaves by the
// no-thanks button (never watching), so every level goes on and the stars
// are those earned, not tripled.
TEST(AutoplayCli, WithTestAdvertsThePlayerLeavesTheWinScreenByNoThanks) {
    TempDir dir;
    const std::string settings = dir.path + "/publisher.json";
    FILE* f = std::fopen(settings.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("{\"testAds\": true}", f);
    std::fclose(f);
    program_run::Outcome r = program_run::Run(CUPFALL_EXE, std::string(kRun) + " --data-dir " + dir.path + " --publisher-settings " + settings);
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err.find("did not go on"), std::string::npos) << r.err;
    std::vector<nlohmann::json> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    int wins = 0, stars = 0;
    for (int i = 0; i < 2; ++i) {
        const nlohmann::json& l = lines[static_cast<size_t>(i)];
        EXPECT_EQ(l["level"], 1 + wins);
        if (l["result"] == "win") {
            ++wins;
            stars += l["stars"].get<int>();
        }
    }
    ASSERT_GT(wins, 0);
    int rc = 0;
    nlohmann::json prefs = nlohmann::json::parse(Cupfall("--dump-prefs --data-dir " + dir.path, rc));
    EXPECT_EQ(prefs["level"], 1 + wins);
    EXPECT_EQ(prefs.value("cumulatedstars", 0), stars);
}
