// The catalogue's template names against the registered templates, as the
// game checks them at start.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/level/LevelCatalogue.h"

namespace {
// The shipped catalogue with every template name replaced by one this test
// registers, and `field` naming a template nothing registers.
std::unique_ptr<LevelCatalogue> CatalogueMissing(const std::string& field) {
    std::ifstream in(std::string(CUPFALL_SOURCE_DIR) + "/assets/levels.json");
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json file = nlohmann::json::parse(ss.str());
    for (auto& [key, value] : file["LevelPrefabConfig"].items()) {
        value = "TemplateCheckTest." + key;
        Prefab::Register(value.get<std::string>(), [](GameObject*) {});
    }
    if (!field.empty()) file["LevelPrefabConfig"][field] = "NoSuchTemplate";
    return LevelCatalogue::Parse(file.dump(), "levels.json");
}
}  // namespace

TEST(TemplateCheckTest, ATemplateEveryLevelNeedsRefusesTheStartNamingRecordFieldAndName) {
    EXPECT_EQ(CatalogueMissing("")->UnregisteredTemplate(), "");
    const std::string error = CatalogueMissing("m_bumperPrefab")->UnregisteredTemplate();
    EXPECT_NE(error.find("LevelPrefabConfig: m_bumperPrefab: no template is registered as \"NoSuchTemplate\""), std::string::npos)
        << error;
}

// A template only a feature reaches: while the feature is off nothing is
// said; while it is on, one error line and the feature is off for the run.
TEST(TemplateCheckTest, ATemplateOnlyAFeatureReachesTurnsThatFeatureOffWithOneError) {
    struct Case {
        const char* field;
        bool* feature;
    } cases[] = {{"m_multiplicatorMovablePrefab", &RemoteConfigLoader::InteractiveObstacleConfig.IsEnabled},
                 {"m_pitStopObject", &RemoteConfigLoader::PitStopConfig.Enabled}};
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            RemoteConfigLoader::ResetToDefaults();
            *c.feature = on;
            LogCapture log;
            EXPECT_EQ(CatalogueMissing(c.field)->UnregisteredTemplate(), "") << c.field;
            EXPECT_FALSE(*c.feature) << c.field;
            EXPECT_EQ(log.Count("no template is registered as \"NoSuchTemplate\""), on ? 1 : 0) << c.field << " on " << on;
            EXPECT_EQ(log.Contains(LogLevel::Error, c.field), on) << c.field;
        }
    }
    RemoteConfigLoader::ResetToDefaults();
}
