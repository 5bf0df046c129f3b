// The catalogue's template names against the registered templates, as the
// game checks them at start.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Prefab.h"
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

// Whether a feature reaches it or every level does: a name nothing
// registers refuses the start, naming record, field and name.
TEST(TemplateCheckTest, AnUnregisteredNameRefusesTheStartNamingRecordFieldAndName) {
    EXPECT_EQ(CatalogueMissing("")->UnregisteredTemplate(), "");
    for (const char* field : {"m_bumperPrefab", "m_multiplicatorMovablePrefab", "m_pitStopObject"}) {
        const std::string error = CatalogueMissing(field)->UnregisteredTemplate();
        EXPECT_NE(error.find(std::string("LevelPrefabConfig: ") + field + ": no template is registered as \"NoSuchTemplate\""),
                  std::string::npos)
            << error;
    }
}
