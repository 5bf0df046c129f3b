// The designer's publisher settings file: what it switches, and how a bad
// one is refused without touching the defaults.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/config/FeatureManager.h"
#include "game/config/PublisherSettingsFile.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/ValueRange.h"
#include "game/publishing/Tavlor.h"

namespace {
// Feeds JSON to PublisherSettingsFile and reads the outcome back through the shared state it
// writes: Tavlor, RemoteConfigLoader and the features of FeatureManager. All of that outlives a
// single test, so Clean runs both before and after each one, and a new FeatureManager is created
// after the first clean. Accepted files are checked field by field. For refused ones the error
// text is checked and AllDefaults then confirms that nothing of the file stuck.
class PublisherSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        Debug::SetLevel(LogLevel::Error);
        dir = std::filesystem::temp_directory_path() / ("cupfall-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // FeatureManager exists before any file is loaded, so a test that loads a file and then
        // asks IsEnabled also shows that the features follow values changed after their creation.
        GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
    }
    void TearDown() override {
        Clean();
        std::filesystem::remove_all(dir);
    }
    // These calls cover the engine's objects, the publisher's settings and the configuration
    // records. A place left out would carry values from one test into the next, and AllDefaults
    // would then blame a file that did nothing.
    static void Clean() {
        Engine::Reset();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
    }
    // Returns the full path because the error lines are expected to quote it. An existing file of
    // that name is overwritten, so the loops below can reuse one name for all their cases.
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path dir;
};

// A sample of the values that the refused files try to change, not a comparison of every field. It
// asks FeatureManager for the features, so it needs the object made in SetUp. A test whose files
// touch other records has to check those itself, and a changed default in one of these records has
// to be changed here too.
bool AllDefaults() {
    FeatureConfiguration* f = FeatureManager::Config();
    return Tavlor::GetPlayerCohort().empty() && !Tavlor::IsChinaApp() && !f->Shop.IsEnabled() &&
           !f->DailyRewards.IsEnabled() && !f->Currency.IsEnabled() &&
           RemoteConfigLoader::DrawerShopConfig.CupPrices.size() == 11 &&
           RemoteConfigLoader::GeneralConfig.PickupEventsSpawnRate == 2 && RemoteConfigLoader::VeskoTests.FeverEnding &&
           RemoteConfigLoader::NativeAdsConfig.SecondsBeforeInactivity == 30.f && !Tavlor::Settings().TestAds &&
           Tavlor::Settings().TestAdSeconds == 2.f && Tavlor::Settings().TestAdPacingSeconds == 30.f;
}
}  // namespace

TEST_F(PublisherSettingsFileTest, TheDocumentedExampleTurnsOnTheShopAndTheDailyRewards) {
    std::string path = Write("shop.json", R"({
        "cohort": "AB_ZoningTheme",
        "isChinaApp": false,
        "records": {
            "DrawerShopConfig": {"Enabled": true},
            "GeneralConfig": {"IsDailyRewardsEnabled": true}
        }
    })");
    std::string error;
    // The checks below rest on the load, so a failure here ends the test and prints the loader's
    // own reason.
    ASSERT_TRUE(PublisherSettingsFile::Load(path, error)) << error;
    FeatureConfiguration* f = FeatureManager::Config();
    EXPECT_TRUE(f->Shop.IsEnabled());
    EXPECT_TRUE(f->DailyRewards.IsEnabled());
    // These features are not mentioned in the file, so switching two on must leave them off.
    EXPECT_FALSE(f->HandSkins.IsEnabled());
    EXPECT_FALSE(f->Currency.IsEnabled());
    EXPECT_FALSE(f->PickupEvents.IsEnabled());
    EXPECT_EQ(Tavlor::GetPlayerCohort(), "AB_ZoningTheme");
    EXPECT_FALSE(Tavlor::IsChinaApp());
}

// One file mixes fractions, whole numbers, lists and switches over several records, with values
// that differ from the defaults where those are known here: the spawn rate goes from 2 to 3, and
// ShowChance from 1 to 0.
TEST_F(PublisherSettingsFileTest, EveryKindOfFieldIsRead) {
    std::string path = Write("all.json", R"({
        "isChinaApp": true,
        "records": {
            "GeneralConfig": {"FSDuration": 2.5, "PickupEventsSpawnRate": 3, "levelsToSkip": [4, 9]},
            "DrawerShopConfig": {"CupPrices": [1, 2], "NewItemsEnabled": true},
            "VeskoTestsConfig": {"AmbientSounds": true},
            "MysteryPrize": {"ShowChance": 0},
            "CurrencyConfig": {"IsEnabled": true}
        }
    })");
    std::string error;
    ASSERT_TRUE(PublisherSettingsFile::Load(path, error)) << error;
    EXPECT_TRUE(Tavlor::IsChinaApp());
    // The file has no "cohort", and leaving the key out is allowed: the cohort stays empty.
    EXPECT_EQ(Tavlor::GetPlayerCohort(), "");
    EXPECT_FLOAT_EQ(RemoteConfigLoader::GeneralConfig.FSDuration, 2.5f);
    EXPECT_EQ(RemoteConfigLoader::GeneralConfig.PickupEventsSpawnRate, 3);
    EXPECT_EQ(RemoteConfigLoader::GeneralConfig.levelsToSkip, (std::vector<int>{4, 9}));
    // The list in the file replaces the 11 default prices instead of being merged into them. An
    // index past its end gives the last price, so cup 5 of [1, 2] costs 2.
    EXPECT_EQ(RemoteConfigLoader::DrawerShopConfig.GetCupPrice(5), 2);
    EXPECT_TRUE(FeatureManager::Config()->NewShopItems.IsEnabled());
    EXPECT_TRUE(RemoteConfigLoader::VeskoTests.AmbientSounds);
    // Zero is a legal value here and must be told apart from a field that was not given, which
    // would leave the default of 1.
    EXPECT_FLOAT_EQ(RemoteConfigLoader::MysteryPrize.ShowChance, 0.f);
    EXPECT_TRUE(FeatureManager::Config()->Currency.IsEnabled());
    EXPECT_FLOAT_EQ(RemoteConfigLoader::NativeAdsConfig.SecondsBeforeInactivity, 30.f);  // untouched
}

TEST_F(PublisherSettingsFileTest, ABadFileIsRefusedWholeNamingTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* named;  // what the error line must name
    };
    // The rows cover misspelt names, wrong types, ranges, list entries and broken JSON.
    // 99999999999 is a whole number but does not fit a 32-bit int, so it must be refused rather
    // than cut down. An empty price list is refused because a price lookup needs at least one
    // entry. Several rows also carry a valid value, such as the cohort beside a bad "testAds", to
    // show that it is not applied alone.
    const Case cases[] = {
        {R"({"records": {"DrawerShopConfig": {"Enabled": true, "Enabeld": true}}})", "records.DrawerShopConfig.Enabeld"},
        {R"({"records": {"GeneralConfig": {"IsDailyRewardsEnabled": true}, "ShopConfig": {"Enabled": true}}})",
         "records.ShopConfig is not a configuration record"},
        {R"({"records": {"DrawerShopConfig": {"Enabled": "yes"}}})", "records.DrawerShopConfig.Enabled must be true or false"},
        {R"({"records": {"GeneralConfig": {"SkipAmount": 2.5}}})", "records.GeneralConfig.SkipAmount must be a whole number"},
        {R"({"records": {"GeneralConfig": {"SkipAmount": 99999999999}}})", "records.GeneralConfig.SkipAmount"},
        {R"({"records": {"GeneralConfig": {"FSDuration": "5"}}})", "records.GeneralConfig.FSDuration must be a number"},
        {R"({"records": {"CurrencyConfig": {"CupPrices": []}}})", "records.CurrencyConfig.CupPrices must list at least one price"},
        {R"({"records": {"DrawerShopConfig": {"HandPrices": [1, "2"]}}})", "records.DrawerShopConfig.HandPrices[1]"},
        {R"({"records": {"GeneralConfig": []}})", "records.GeneralConfig must be an object"},
        {R"({"records": []})", "records must be an object"},
        {R"({"cohort": 3})", "cohort must be a text"},
        {R"({"isChinaApp": "no"})", "isChinaApp must be true or false"},
        {R"({"cohort": "AB_NoHand", "testAds": "yes"})", "testAds must be true or false"},
        {R"({"testAds": true, "testAdSeconds": "2"})", "testAdSeconds must be a number"},
        {R"({"testAds": true, "testAdSeconds": 0.4})", "testAdSeconds must be a number from 0.5 to 10"},
        {R"({"testAds": true, "testAdPacingSeconds": -1})", "testAdPacingSeconds must be a number from 0 to 3600"},
        {R"({"cohort": "", "theme": "x"})", "unknown key \"theme\""},
        {R"([1, 2])", "one JSON object"},
        {R"({"records": {"DrawerShopConfig": {"Enabled": true,}}})", "not valid JSON: "},
        {"", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // A good field before the bad one must not stick either.
        std::string path = Write("bad.json", c.text);
        std::string error;
        EXPECT_FALSE(PublisherSettingsFile::Load(path, error)) << c.text;
        // The path is expected in quotes and in full, so the designer can tell which file was
        // read.
        EXPECT_NE(error.find("\"" + path + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;  // one line
        // Nothing is cleaned between the rows, so a value that slipped through in one row would
        // also fail the rows after it.
        EXPECT_TRUE(AllDefaults()) << c.text;
    }
}

TEST_F(PublisherSettingsFileTest, TheTestAdvertKeysAreReadWithTheirDefaults) {
    struct Case {
        const char* text;
        bool testAds;
        float seconds, pacing;
    };
    // The last two rows sit exactly on the ends of the ranges, 0.5 and 10 seconds, 0 and 3600 for
    // the pacing, and must pass: the ends are included. The last one also shows that the two times
    // are stored while "testAds" is off.
    const Case cases[] = {
        {R"({})", false, 2.f, 30.f},
        {R"({"testAds": true})", true, 2.f, 30.f},
        {R"({"testAds": true, "testAdSeconds": 0.5, "testAdPacingSeconds": 0})", true, 0.5f, 0.f},
        {R"({"testAds": false, "testAdSeconds": 10, "testAdPacingSeconds": 3600})", false, 10.f, 3600.f},
    };
    for (const Case& c : cases) {
        // Rows that leave a key out expect its default, so each one starts from reset settings; a
        // value from an earlier row could otherwise stand in for it.
        Tavlor::Reset();
        std::string error;
        // LoadFromText takes the text directly, so nothing is written to disk and "ads.json" is
        // just the name for messages.
        ASSERT_TRUE(PublisherSettingsFile::LoadFromText(c.text, "ads.json", error)) << c.text << ": " << error;
        EXPECT_EQ(Tavlor::Settings().TestAds, c.testAds) << c.text;
        EXPECT_FLOAT_EQ(Tavlor::Settings().TestAdSeconds, c.seconds) << c.text;
        EXPECT_FLOAT_EQ(Tavlor::Settings().TestAdPacingSeconds, c.pacing) << c.text;
    }
}

TEST_F(PublisherSettingsFileTest, AMissingFileIsRefusedAndTheGameRunsOnDefaults) {
    // The folder exists but the file was not written, so the failure comes from opening the file
    // itself.
    std::string path = (dir / "nowhere.json").string();
    std::string error;
    EXPECT_FALSE(PublisherSettingsFile::Load(path, error));
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
    EXPECT_NE(error.find("the game runs on the defaults"), std::string::npos);
    EXPECT_TRUE(AllDefaults());
}

TEST_F(PublisherSettingsFileTest, AnUnknownCohortIsKeptWithAWarning) {
    // The name is one letter short of "AB_ZoningTheme". Such a name does not make the load fail:
    // it is stored exactly as written, and the warning is what tells the designer about the typo.
    std::string path = Write("c.json", R"({"cohort": "AB_ZoningThem"})");
    // SetUp put the log level at Error, yet the capture is expected to hold a warning. It must be
    // created before the load that writes it.
    LogCapture log;
    std::string error;
    EXPECT_TRUE(PublisherSettingsFile::Load(path, error)) << error;
    EXPECT_EQ(Tavlor::GetPlayerCohort(), "AB_ZoningThem");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"AB_ZoningThem\" is none of the game's AB_ cohorts"));
}

TEST_F(PublisherSettingsFileTest, NumbersOutsideTheirRangeOrNotFiniteAreRefused) {
    // Every row of the table: just past either end, and a number no float
    // holds, are refused naming the field; a list row is tried as one entry.
    for (const ValueRange& r : PublisherSettingsFile::Ranges()) {
        std::string key = r.field;
        // A row for a list ends in "[]", which is not part of the JSON key.
        // "DrawerShopConfig.BallPrices[]" would become "DrawerShopConfig.BallPrices", with the
        // flag remembering to wrap the value in an array.
        bool list = key.size() > 2 && key.compare(key.size() - 2, 2, "[]") == 0;
        if (list) key.resize(key.size() - 2);
        // A row without a record is a top-level key of the file.
        const bool topLevel = key.find('.') == std::string::npos;
        // Without a dot, find gives npos: the first substr then takes the whole key, and npos + 1
        // wraps to 0, so the field is the whole key as well. The record is not used for such a
        // row.
        std::string record = key.substr(0, key.find('.')), field = key.substr(key.find('.') + 1);
        // Whole numbers step by 1, others by a hundredth of the range plus a little, which keeps
        // the step above zero even for a very narrow range. For 0.5 to 10 the step is 0.0951, so
        // 0.4049 and 10.0951 are tried.
        const double step = r.whole ? 1 : (r.max - r.min) / 100 + 1e-4;
        // 2147483647 still fits an int, so it is the range that has to refuse it; a row whose
        // maximum reached that number would fail here. 1e39 fits a double but lies above the
        // largest float, about 3.4e38.
        for (double bad : {r.min - step, r.max + step, r.whole ? 2147483647.0 : 1e39}) {
            // The cast makes the dump read -1 and not -1.0, so a whole-number field is tested for
            // its range and not for the way the number is written.
            nlohmann::json v = r.whole ? nlohmann::json(static_cast<long long>(bad)) : nlohmann::json(bad);
            // In nlohmann::json a braced list made up of pairs that start with a text becomes an
            // object, hence the doubled braces at each level. The list case calls array explicitly
            // to get a one-entry array.
            nlohmann::json file = topLevel ? nlohmann::json{{key, v}}
                                           : nlohmann::json{{"records", {{record, {{field, list ? nlohmann::json::array({v}) : v}}}}}};
            std::string error;
            EXPECT_FALSE(PublisherSettingsFile::LoadFromText(file.dump(), "p.json", error)) << file.dump();
            EXPECT_NE(error.find(topLevel ? key : "records." + record + "." + field), std::string::npos) << error;
            // Cuts the row's text at " to " and keeps the lower end: for "0 to 720" the error must
            // contain "from 0".
            EXPECT_NE(error.find("from " + r.Text().substr(0, r.Text().find(" to "))), std::string::npos) << error;
            EXPECT_TRUE(AllDefaults()) << file.dump();
        }
    }
    // The end-game tunables that overflowed the score or lost every level, and
    // -1 that switches one off.
    const char* refused[] = {"SkipStepRate\": 1e-30", "SpeedUp\": 1e39", "MaxSpeed\": 1e-30", "CutOffTime\": 1e-30"};
    for (const char* f : refused) {
        std::string error;
        std::string text = std::string(R"({"records": {"EndGameSpeedConfig": {")") + f + "}}}";
        EXPECT_FALSE(PublisherSettingsFile::LoadFromText(text, "p.json", error)) << text;
    }
    std::string error;
    EXPECT_TRUE(PublisherSettingsFile::LoadFromText(
        R"({"records": {"EndGameSpeedConfig": {"SkipStepRate": -1, "SpeedUp": 0.9, "MaxSpeed": 0.02}}})", "p.json", error))
        << error;
}

TEST_F(PublisherSettingsFileTest, FieldsThatMustAgreeAreCheckedTogetherAndADisagreementRefusesTheFile) {
    struct Case {
        const char* records;  // the records object; the file also switches the shop on
        const char* named;
    };
    // A single field outside its range is refused by the field's own range
    // first (the table of ranges); the rest need two fields together.
    const Case cases[] = {
        {R"("RestingBonusConfig": {"MinHours": 30})", "records.RestingBonusConfig: MinHours (30) must be below MaxHours (24)"},
        {R"("RestingBonusConfig": {"MaxHours": 6})", "records.RestingBonusConfig: MinHours (6) must be below MaxHours (6)"},
        {R"("RestingBonusConfig": {"MinBalls": 20, "MaxBalls": 10})",
         "records.RestingBonusConfig: MinBalls (20) must not be above MaxBalls (10)"},
        {R"("RestingBonusConfig": {"MinHours": -1})", "records.RestingBonusConfig.MinHours must be a whole number from 0 to 720 (is -1)"},
        {R"("GeneralConfig": {"SecondStarStore": 400})",
         "records.GeneralConfig: SecondStarStore (400) must not be above ThirdStarScore (300)"},
        {R"("GeneralConfig": {"FirstStarScore": 250})",
         "records.GeneralConfig: FirstStarScore (250) must not be above SecondStarStore (200)"},
        {R"("MysteryPrize": {"ShowChance": 1.5})", "records.MysteryPrize.ShowChance must be a number from 0 to 1 (is 1.5)"},
        {R"("BreakableMysteryPrize": {"Enabled": true, "ItemChance": 0, "StarChance": 0})",
         "records.BreakableMysteryPrize: StarChance and ItemChance must not both be 0 while Enabled"},
        {R"("MysteryPrize": {"StarChance": -2})", "records.MysteryPrize.StarChance must be a number from 0 to 100000 (is -2)"},
        {R"("InteractiveObstacleConfig": {"MovableRatio": 2})",
         "records.InteractiveObstacleConfig.MovableRatio must be a number from 0 to 1 (is 2)"},
        {R"("DrawerShopConfig": {"BallPrices": [10, -5]})", "records.DrawerShopConfig.BallPrices[1] must be a whole number from 0 to 1000000 (is -5)"},
        {R"("CurrencyConfig": {"CupPrices": [-1]})", "records.CurrencyConfig.CupPrices[0] must be a whole number from 0 to 1000000 (is -1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        // The valid shop switch comes first in each file, so AllDefaults, which expects the shop
        // to be off, notices a file that was applied in part. The closing braces end the records
        // and then the file.
        std::string text = std::string(R"({"records": {"DrawerShopConfig": {"Enabled": true}, )") + c.records + "}}";
        std::string path = Write("bad.json", text);
        std::string error;
        EXPECT_FALSE(PublisherSettingsFile::Load(path, error));
        // The path, the reason and the ending are matched as one piece, so no second problem may
        // be listed between them.
        EXPECT_NE(error.find("\"" + path + "\": " + c.named + "; the game runs on the defaults"), std::string::npos) << error;
        EXPECT_TRUE(AllDefaults());
        // AllDefaults does not look at these records, so the values that the rows try to change
        // are checked here.
        EXPECT_EQ(RemoteConfigLoader::RestingBonusConfig.MinHours, 6);
        EXPECT_EQ(RemoteConfigLoader::GeneralConfig.SecondStarStore, 200);
        EXPECT_FLOAT_EQ(RemoteConfigLoader::MysteryPrize.ShowChance, 1.f);
    }

    // The fields are checked once all are read: a pair moved together passes in either order.
    std::string path = Write("good.json", R"({"records": {"RestingBonusConfig": {"MinHours": 30, "MaxHours": 48}}})");
    std::string error;
    EXPECT_TRUE(PublisherSettingsFile::Load(path, error)) << error;
    EXPECT_EQ(RemoteConfigLoader::RestingBonusConfig.MinHours, 30);
    EXPECT_EQ(RemoteConfigLoader::RestingBonusConfig.MaxHours, 48);
}
