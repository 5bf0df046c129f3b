// assets/endings.json: the shipped file loads, and each broken one is one
// line naming the field.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/config/Assets.h"
#include "game/gameplay/EndingsConfig.h"

namespace {
// Feeds the endings parser the shipped file and a table of broken texts, each wrong in one place.
// The helper assembles a whole document from the inside of the Fever object and a slot list that
// is valid by default, so a case spells out only the part it breaks.
std::string File(const std::string& fever, const std::string& slots = "[10, 5, 1, 5, 10]") {
    return "{\"Fever\": {" + fever + "}, \"Pachinko\": {\"SlotMultipliers\": " + slots + "}}";
}
// Valid thresholds: both activation values must be above m_SeuilApparition, and 90 and 120 are
// above 60.
const std::string kFever = "\"m_SeuilApparition\": 60, \"m_FirstSeuilActivate\": 90, \"m_SeuilActivate\": 120";
}  // namespace

TEST(EndingsConfigTest, TheShippedFileLoads) {
    auto config = EndingsConfig::Load(Assets::Path("endings.json"));
    EXPECT_GT(config->Fever.m_FirstSeuilActivate, config->Fever.m_SeuilApparition);
    EXPECT_GT(config->Fever.m_SeuilActivate, config->Fever.m_SeuilApparition);
    EXPECT_FALSE(config->SlotMultipliers.empty());
}

TEST(EndingsConfigTest, BrokenFilesNameTheField) {
    // Equal thresholds are refused as well as lower ones, hence 60 against 60. The last two texts
    // bypass the helper because their outer structure is what is wrong.
    const std::pair<std::string, const char*> cases[] = {
        {File("\"m_SeuilApparition\": 60, \"m_FirstSeuilActivate\": 60, \"m_SeuilActivate\": 120"), "Fever.m_FirstSeuilActivate"},
        {File("\"m_SeuilApparition\": 60, \"m_FirstSeuilActivate\": 90, \"m_SeuilActivate\": 30"), "Fever.m_SeuilActivate"},
        {File("\"m_SeuilApparition\": 0, \"m_FirstSeuilActivate\": 90, \"m_SeuilActivate\": 120"), "Fever.m_SeuilApparition"},
        {File("\"m_SeuilApparition\": 60.5, \"m_FirstSeuilActivate\": 90, \"m_SeuilActivate\": 120"), "Fever.m_SeuilApparition"},
        {File("\"m_SeuilApparition\": 60, \"m_SeuilActivate\": 120"), "Fever.m_FirstSeuilActivate"},
        {File(kFever + ", \"Speed\": 3"), "Fever.Speed"},
        {File(kFever, "[]"), "Pachinko.SlotMultipliers"},
        {File(kFever, "[2, -1, 2]"), "Pachinko.SlotMultipliers[1]"},
        {"{\"Fever\": {" + kFever + "}}", "Pachinko"},
        {"[1]", "file"},
    };
    for (const auto& [text, field] : cases) {
        try {
            EndingsConfig::Parse(text, "endings.json");
            // Reached only if the parser did not throw; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // Searching back from position 0 makes this a prefix test. The closing colon stops
            // Pachinko from matching a message about Pachinko.SlotMultipliers.
            EXPECT_EQ(message.rfind(std::string("endings.json: ") + field + ":", 0), 0u) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}
