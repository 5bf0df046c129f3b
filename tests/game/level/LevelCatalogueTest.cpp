/*
 * Checks that the level catalogue loads as shipped and that damaged catalogues are refused with a
 * useful message. The shipped file is the base for most checks: a test parses it into its own JSON
 * copy, edits that copy, and passes the dumped text back through LevelCatalogue::Parse, so the
 * real file is never written. Parse and Load report failure by throwing std::runtime_error, while
 * Shared returns null and leaves its message in LastError. Shared's path is static state, so the
 * test that changes it sets it again at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "game/level/LevelCatalogue.h"

using nlohmann::json;

namespace {
const std::string kShipped = std::string(CUPFALL_SOURCE_DIR) + "/assets/levels.json";

// Reads the raw JSON without going through LevelCatalogue, so a test can break a record before the
// loader sees it. Each call returns an independent copy. If the file cannot be read the text is
// empty and json::parse throws, which fails the calling test.
json Shipped() {
    std::ifstream in(kShipped);
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
}

// The error a broken catalogue gets, or "" when it loads.
std::string ErrorOf(const std::string& text) {
    // Only std::runtime_error is caught. The exceptions of nlohmann::json derive from
    // std::exception instead, so one that Parse let through untranslated would escape here and
    // fail the test.
    try {
        LevelCatalogue::Parse(text, "levels.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(LevelCatalogueTest, ShippedCatalogueLoadsWithItsRecords) {
    auto cat = LevelCatalogue::Load(kShipped);
    ASSERT_FALSE(cat->m_allPlayableLevel.empty());
    EXPECT_EQ(cat->m_allPlayableLevel.front().LevelIndex, 1);
    // The default record is the one the level-shape checks use.
    EXPECT_EQ(cat->m_levelData.Width, 15.f);
    EXPECT_EQ(cat->m_levelData.HeightByStep, 20.f);
    EXPECT_EQ(cat->m_levelData.HeightTopGap, 17.f);
    EXPECT_EQ(cat->m_levelData.HeightBottomGap, 2.f);
    EXPECT_EQ(cat->m_LevelGlobalInfoConfig.m_NbrFirstBalls, 3);
    // at() throws when the key is absent, so a lost template name fails the test instead of
    // comparing against a default.
    EXPECT_EQ(cat->m_PrefabNames.at("m_BucketObject"), "BallBucket");
    // Compared with the default record rather than with a number, so the wider level can be
    // retuned as long as it stays wider.
    EXPECT_GT(cat->m_biggerLevelData.Width, cat->m_levelData.Width);
}

TEST(LevelCatalogueTest, MissingFileAndBadJsonNameTheFile) {
    try {
        LevelCatalogue::Load("/nonexistent/levels.json");
        // Reached only when Load returns normally. Without it, a load that wrongly succeeded would
        // skip the catch block and the test would pass.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/levels.json"), std::string::npos);
    }
    // The array is closed by a brace, so this is a syntax error rather than a bad record.
    // Searching with rfind from position 0 can match only at the start, which makes it a prefix
    // check; the parser's own detail may follow.
    std::string err = ErrorOf("{\"m_allPlayableLevel\": [ }");
    EXPECT_EQ(err.rfind("levels.json: is not valid JSON", 0), 0u) << err;
}

// Each broken catalogue is refused with one message naming record and field.
TEST(LevelCatalogueTest, BrokenRecordsAreRefusedNamingRecordAndField) {
    // breakIt damages one fresh copy of the catalogue, and every string in mentions must then
    // appear in the error, in any order.
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        std::vector<std::string> mentions;
    };
    // The explicit json& return type matters: without it the lambda would return a copy and the
    // edits would never reach the catalogue.
    auto first = [](json& j) -> json& { return j["m_allPlayableLevel"][0]; };
    // Errors name the record as the file does: `"name"`.
    auto quoted = [](const json& r) { return "\"" + r["name"].get<std::string>() + "\""; };
    // The expected names come from the undamaged catalogue, so renaming a shipped record does not
    // break the table.
    const json shipped = Shipped();
    const std::string q = quoted(shipped["m_allPlayableLevel"][0]);
    const std::string special = "m_specialLevel[0] " + quoted(shipped["m_specialLevel"][0]);
    const std::string bonus = "m_bonusLevelData " + quoted(shipped["m_bonusLevelData"]);
    // Most cases change one thing, so the message can be tied to it. "first index above 1" raises
    // every record's index, because any record left at 1 would still cover level 1. The 1e39 cases
    // fit a JSON double but exceed the largest float, about 3.4e38, so they must be refused before
    // narrowing.
    const Case cases[] = {
        {"missing field", [&](json& j) { first(j).erase("RatioObstacle"); },
         {"m_allPlayableLevel[0] " + q, "RatioObstacle", "missing"}},
        {"mistyped field", [&](json& j) { first(j)["NbrMaxSubByStep"] = "two"; },
         {q, "NbrMaxSubByStep", "whole number"}},
        {"fractional int", [&](json& j) { first(j)["LevelIndex"] = 1.5; }, {q, "LevelIndex"}},
        {"misspelt field", [&](json& j) { first(j)["RatioObstacel"] = 0.5; }, {q, "RatioObstacel", "unknown"}},
        {"empty playable list", [](json& j) { j["m_allPlayableLevel"] = json::array(); j["m_levelData"] = j["m_biggerLevelData"]; },
         {"m_allPlayableLevel", "empty"}},
        {"first index above 1",
         [](json& j) { for (auto& r : j["m_allPlayableLevel"]) r["LevelIndex"] = r["LevelIndex"].get<int>() + 1; },
         {q, "LevelIndex", "level 1"}},
        {"range Min above Max", [&](json& j) { first(j)["NbrLine"] = {{"Min", 3}, {"Max", 2}}; },
         {q, "NbrLine", "Min 3 is above Max 2"}},
        {"no step", [&](json& j) { first(j)["NbrStep"] = {{"Min", 0}, {"Max", 2}}; }, {q, "NbrStep", "from 1 to 50"}},
        {"no column", [&](json& j) { first(j)["NbrColumn"] = {{"Min", 0}, {"Max", 0}}; }, {q, "NbrColumn"}},
        {"range missing Max", [&](json& j) { first(j)["NbrLine"].erase("Max"); }, {q, "NbrLine.Max", "missing"}},
        {"empty list a ratio draws from", [&](json& j) { first(j)["MultiplicatorList"] = json::array(); },
         {q, "MultiplicatorList", "RatioObstacle"}},
        {"breakable walls with no goals",
         [&](json& j) { first(j)["RatioBreakableWall"] = 0.3; first(j)["BreakableWallList"] = json::array(); },
         {q, "BreakableWallList", "RatioBreakableWall"}},
        {"odds above 1", [&](json& j) { first(j)["RatioBumper"] = 30; }, {q, "RatioBumper", "from 0 to 1"}},
        // Numbers a float cannot hold, or counts that would never finish building.
        {"width past a float", [&](json& j) { first(j)["Width"] = 1e39; }, {q, "Width", "from 1 to 40"}},
        {"huge wall", [](json& j) { j["LevelTemplates"]["WallThickness"] = 1e30; }, {"LevelTemplates", "WallThickness"}},
        {"huge ball", [](json& j) { j["LevelGlobalInfoConfig"]["m_RadiusBall"] = 1e39; },
         {"LevelGlobalInfoConfig", "m_RadiusBall", "from 0.1 to 1.5"}},
        {"a million steps", [&](json& j) { first(j)["NbrStep"]["Max"] = 1000000; }, {q, "NbrStep.Max", "from 1 to 50"}},
        {"endless lines", [&](json& j) { first(j)["NbrLine"]["Max"] = 2147483647; }, {q, "NbrLine.Max"}},
        {"endless first balls", [](json& j) { j["LevelGlobalInfoConfig"]["m_NbrFirstBalls"] = 2147483647; },
         {"m_NbrFirstBalls", "from 1 to 500"}},
        {"huge gate", [&](json& j) { first(j)["MultiplicatorList"][0] = 2147483647; },
         {q, "MultiplicatorList[0]", "from 1 to 100"}},
        {"X0 gate", [&](json& j) { first(j)["MultiplicatorList"][1] = 0; }, {q, "MultiplicatorList[1]"}},
        {"X-3 gate", [&](json& j) { first(j)["MultiplicatorList"][0] = -3; }, {q, "MultiplicatorList[0]"}},
        {"-0 gate", [&](json& j) { first(j)["SubstractorList"] = {-3}; }, {q, "SubstractorList[0]"}},
        {"broken special record", [](json& j) { j["m_specialLevel"][0]["Width"] = "wide"; },
         {special, "Width"}},
        {"broken single record", [](json& j) { j["m_bonusLevelData"]["NbrColumn"] = {{"Min", 4}, {"Max", 1}}; },
         {bonus, "NbrColumn"}},
        {"single naming no record", [](json& j) { j["m_levelData"] = "Nowhere"; }, {"m_levelData", "Nowhere"}},
        {"shared sizes", [](json& j) { j["LevelGlobalInfoConfig"]["m_NbrFirstBalls"] = 0; },
         {"LevelGlobalInfoConfig", "m_NbrFirstBalls"}},
        {"template name", [](json& j) { j["LevelPrefabConfig"].erase("m_Wall"); }, {"LevelPrefabConfig", "m_Wall", "missing"}},
        {"camera margin", [](json& j) { j["LevelCamera"]["WidthMargin"] = 0.5; }, {"LevelCamera", "WidthMargin"}},
        {"bad colour", [](json& j) { j["LevelTemplates"]["WallColor"] = "blue"; }, {"LevelTemplates", "WallColor", "#RRGGBB"}},
        {"narrow field", [&](json& j) { first(j)["Width"] = 3; }, {q, "Width", "cup width"}},
    };
    for (const Case& c : cases) {
        // Parsed anew for each case, so damage from one case cannot cause the error expected of
        // the next.
        json j = Shipped();
        c.breakIt(j);
        std::string err = ErrorOf(j.dump());
        // An accepted catalogue ends the whole test here, so the cases after it do not run; the
        // checks below only record a failure and go on.
        ASSERT_FALSE(err.empty()) << c.what << ": accepted";
        EXPECT_EQ(err.rfind("levels.json: ", 0), 0u) << c.what << ": " << err;
        for (const std::string& m : c.mentions) EXPECT_NE(err.find(m), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << c.what << ": one line";
    }
}

TEST(LevelCatalogueTest, EmptyListIsFineWhenNothingDrawsFromIt) {
    json j = Shipped();
    // A reference into j, so the edits below change the document that is dumped.
    auto& r = j["m_allPlayableLevel"][0];
    r["SubstractorList"] = json::array();
    // The ratio has to drop to 0 along with the list: an empty list is refused when its ratio can
    // still draw from it, as the MultiplicatorList case above shows.
    r["RatioSubstractor"] = 0;
    r["MysterySubstractorList"] = json::array();
    EXPECT_EQ(ErrorOf(j.dump()), "");
}

TEST(LevelCatalogueTest, SharedCatalogueLogsABrokenFileOnceAndGivesNone) {
    LevelCatalogue::SetPath("/nonexistent/levels.json");
    EXPECT_EQ(LevelCatalogue::Shared(), nullptr);
    // Read after the failed Shared call, which is what fills in the message.
    EXPECT_NE(LevelCatalogue::LastError().find("/nonexistent/levels.json"), std::string::npos);
    // A new path must be tried afresh: the earlier failure may not stick once the path changes.
    LevelCatalogue::SetPath(kShipped);
    EXPECT_NE(LevelCatalogue::Shared(), nullptr);
    // The path outlives this test, so kShipped is not left set for tests that run later in the
    // same process.
    LevelCatalogue::SetPath("");
}
