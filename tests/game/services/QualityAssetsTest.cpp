/*
 * Holds the shipped quality tiers to playable numbers and checks that the parser refuses broken
 * ones with a useful message. One test loads the real assets/quality.json through QualityAssets;
 * the other reads the same file as plain JSON, breaks one thing per case and parses the edited
 * text from memory. Each refusal can then be put down to that single edit, provided the shipped
 * file itself parses.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "game/services/QualityAssets.h"

using nlohmann::json;

namespace {
const std::string kShipped = std::string(CUPFALL_SOURCE_DIR) + "/assets/quality.json";

// Reads the file again on each call, so every case damages its own copy. A file that can't be
// opened gives empty text, on which json::parse throws.
json Shipped() {
    std::ifstream in(kShipped);
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
}

// An empty result means the text was accepted. Only std::runtime_error is turned into text:
// nlohmann's own exceptions don't derive from it, so a raw json error leaking out of Parse would
// fail the test.
std::string ErrorOf(const std::string& text) {
    try {
        QualityAssets::Parse(text, "quality.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(QualityAssetsTest, ShippedTiersPlayWellOnAPhone) {
    auto q = QualityAssets::Load(kShipped);
    const OsQualityConfig& a = q->m_AndroidConfig;
    // The tiers are pointers and are dereferenced from here on, so a missing one has to end the
    // test.
    ASSERT_TRUE(a.m_Quality_Low && a.m_Quality_Mid && a.m_Quality_High);
    // The high tier holds a full pour of 600 balls; lower tiers hold fewer.
    EXPECT_GE(a.m_Quality_High->NbBallMax, 600);
    EXPECT_LE(a.m_Quality_Low->NbBallMax, a.m_Quality_Mid->NbBallMax);
    EXPECT_LE(a.m_Quality_Mid->NbBallMax, a.m_Quality_High->NbBallMax);
    // The pool serves at least as fast as the fastest pour (one ball per 0.075 s).
    for (const QualityConfig* t : {a.m_Quality_Low, a.m_Quality_Mid, a.m_Quality_High})
        EXPECT_GE(t->NbBallPerCron / t->CronFrequency, 1.f / 0.075f) << t->name;
    EXPECT_FALSE(q->deviceQualityConfig.androidLevels.empty());
}

TEST(QualityAssetsTest, BrokenTiersAreRefusedNamingTierAndField) {
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        std::vector<std::string> mentions;
    };
    // Index 2 has to stay the Quality_High entry, since several cases expect that name in the
    // message. The explicit json& return makes the edits land in j rather than in a copy.
    auto high = [](json& j) -> json& { return j["QualityConfig"][2]; };
    const Case cases[] = {
        {"no balls", [&](json& j) { high(j)["NbBallMax"] = 0; }, {"\"Quality_High\"", "NbBallMax", "from 20 to 2000"}},
        {"one ball", [&](json& j) { high(j)["NbBallMax"] = 1; }, {"NbBallMax"}},
        {"a tick that never comes", [&](json& j) { high(j)["CronFrequency"] = 1e30; }, {"CronFrequency"}},
        {"huge balls", [&](json& j) { high(j)["BallRadius"] = 40; }, {"BallRadius", "from 0.1 to 1.5"}},
        {"negative balls", [&](json& j) { high(j)["NbBallMax"] = -5; }, {"\"Quality_High\"", "NbBallMax"}},
        {"no tick", [&](json& j) { high(j)["CronFrequency"] = 0; }, {"\"Quality_High\"", "CronFrequency", "from 0.01 to 1"}},
        {"negative tick", [&](json& j) { high(j)["CronFrequency"] = -0.1; }, {"CronFrequency"}},
        {"missing field", [&](json& j) { high(j).erase("BallRadius"); }, {"\"Quality_High\"", "BallRadius", "missing"}},
        {"mistyped field", [&](json& j) { high(j)["IsBallShrinkerActive"] = 1; }, {"IsBallShrinkerActive", "true or false"}},
        {"unknown field", [&](json& j) { high(j)["NbBallMaxi"] = 10; }, {"NbBallMaxi", "unknown"}},
        {"unknown tier", [](json& j) { j["m_AndroidConfig"]["m_Quality_Mid"] = "Quality_Medium"; },
         {"m_AndroidConfig", "m_Quality_Mid", "Quality_Medium"}},
        {"bad device level", [](json& j) { j["DeviceQualityConfig"]["androidLevels"][1]["level"] = "ULTRA"; },
         {"androidLevels[1]", "level", "ULTRA"}},
        {"twice the same tier", [](json& j) { j["QualityConfig"][1]["name"] = "Quality_Low"; }, {"QualityConfig[1]", "name"}},
    };
    for (const Case& c : cases) {
        json j = Shipped();
        c.breakIt(j);
        std::string err = ErrorOf(j.dump());
        ASSERT_FALSE(err.empty()) << c.what << ": accepted";
        // rfind with position 0 can match only at the start, so this is a "starts with" check on
        // the name ErrorOf passes to Parse.
        EXPECT_EQ(err.rfind("quality.json: ", 0), 0u) << c.what << ": " << err;
        for (const std::string& m : c.mentions) EXPECT_NE(err.find(m), std::string::npos) << c.what << ": " << err;
    }
    EXPECT_EQ(ErrorOf("[1, 2").rfind("quality.json: is not valid JSON", 0), 0u);
}
