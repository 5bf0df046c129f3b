// Themes: the theme file and its checks, the choice of a level's theme by
// level number and cohort, what a theme puts in force, the cohort switches
// and the decoration's random variety.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/Assets.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/Progression.h"
#include "game/gameplay/obstacles/ObstacleMaterials.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelTemplates.h"
#include "game/level/RandomRotation.h"
#include "game/level/RandomScale.h"
#include "game/level/ShowRandomObject.h"
#include "game/level/SwitchThemeByCohort.h"
#include "game/level/SwitchingObjectByCohort.h"
#include "game/level/ThemeCatalogue.h"
#include "game/level/ThemeManager.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/CurrencyBonusLevelConfig.h"
#include "game/retention/CurrencyBonusLevelManager.h"

namespace {


// A colour "#RRGGBB" that differs for every (theme, slot) pair.
inline std::string Colour(int theme, int slot) {
    // The masks keep two hex digits a channel, so the text is 7 characters plus the terminator and
    // just fills the buffer. Theme 1, slot 5 gives 48, 155 and 48, that is "#309B30". Red tells
    // themes apart and green tells slots apart, so a field read from the wrong record or the wrong
    // slot shows up as a wrong colour.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", (theme * 37 + 11) & 0xFF, (slot * 23 + 40) & 0xFF, (theme * 13 + slot * 7) & 0xFF);
    return buf;
}

// Slots 0 to 10 are a contract with the tests, which call Colour again with the same index and
// slot to get the expected value. Slots 3 and 4 are the ends of the bumper gradient, 9 and 10 the
// ends of the backdrop. Renumbering a slot here means changing those tests as well.
inline nlohmann::json Theme(const std::string& name, int i) {
    // nlohmann::json turns a braced list into an object when its entries are pairs that start with
    // a string, and into an array otherwise. So BackgroundMaterial becomes an object with Top and
    // Bottom, while the two plain strings of m_ColorBumper stay an array.
    return {{"name", name},
            {"m_ColorIndestructible", Colour(i, 0)},
            {"m_ColorBackground", Colour(i, 1)},
            {"m_ColorDecorLevel", Colour(i, 2)},
            {"m_ColorBumper", {Colour(i, 3), Colour(i, 4)}},
            {"WallMaterial", Colour(i, 5)},
            {"DecorFondMaterial", Colour(i, 6)},
            {"PinMaterial", Colour(i, 7)},
            {"SpinningBladeMaterial", Colour(i, 8)},
            {"BackgroundMaterial", {{"Top", Colour(i, 9)}, {"Bottom", Colour(i, 10)}}}};
}

// Themes "T0".."T<n-1>" by level, zoning themes "Z0".."Z<z-1>", the bonus
// theme "Bonus" and the coin bonus theme "CoinRush".
inline nlohmann::json File(int n, int z) {
    nlohmann::json f;
    f["DecorMaterials"] = {{"m_MatDecor1", "#101010"}, {"m_MatDecor2", "#202020"}};
    f["Themes"] = nlohmann::json::array();
    f["m_ThemeList"] = nlohmann::json::array();
    f["m_zoningThemeList"] = nlohmann::json::array();
    // The colour index runs on through both loops and the two bonus themes, so no two records
    // share colours. File(3, 2) gives T0 to T2 the indices 0 to 2, Z0 and Z1 get 3 and 4, Bonus 5
    // and CoinRush 6.
    int i = 0;
    for (int k = 0; k < n; ++k, ++i) {
        f["Themes"].push_back(Theme("T" + std::to_string(k), i));
        f["m_ThemeList"].push_back("T" + std::to_string(k));
    }
    for (int k = 0; k < z; ++k, ++i) {
        f["Themes"].push_back(Theme("Z" + std::to_string(k), i));
        f["m_zoningThemeList"].push_back("Z" + std::to_string(k));
    }
    f["Themes"].push_back(Theme("Bonus", i++));
    // CoinRush goes into no list and no field of this file. It can be reached by name alone, which
    // is how the coin bonus configuration refers to it.
    f["Themes"].push_back(Theme("CoinRush", i++));
    f["m_ThemeBonusLevel"] = "Bonus";
    return f;
}

// Writes `file` to a temporary path and makes it the shared catalogue's file.
inline std::string Install(const nlohmann::json& file) {
    static int count = 0;
    // The process id keeps test runs in parallel apart, and the counter gives each call within one
    // run a fresh path.
    std::string path = "/tmp/cupfall-themes-" + std::to_string(::getpid()) + "-" + std::to_string(count++) + ".json";
    // The stream is a temporary that closes at the end of this statement, so the text is fully
    // written before the catalogue is given the path.
    std::ofstream(path) << file.dump(2);
    ThemeCatalogue::SetPath(path);
    return path;
}


// Drops the leading '#' and reads the rest as base 16. The text must therefore have that
// one-character prefix, as what Colour makes does.
Color Hex(const std::string& s) { return Color::Hex(static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16))); }

// One step of an 8-bit channel is 1/255, about 0.004, so a tolerance of 0.001 absorbs float
// rounding yet still tells neighbouring colours apart. Alpha is compared too.
bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

// The parse error of a file, or "" when it loads.
std::string ErrorOf(const nlohmann::json& file) {
    // Catches std::runtime_error and nothing else. The exceptions of nlohmann::json do not derive
    // from it, so one that escaped the parser unconverted would fail the calling test instead of
    // passing as a proper message.
    try {
        ThemeCatalogue::Parse(file.dump(), "themes.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// ---- the file ----

TEST(ThemeCatalogueTest, TheShippedFileHasFiveThemesOrMoreAndTheCoinBonusTheme) {
    std::unique_ptr<ThemeCatalogue> cat = ThemeCatalogue::Load(Assets::Path("themes.json"));
    EXPECT_GE(cat->m_ThemeList.size(), 5u);
    EXPECT_FALSE(cat->m_zoningThemeList.empty());
    // The coin bonus levels name their theme in another file.
    std::string error;
    // An assertion rather than an expectation, because the lines below dereference the
    // configuration that this call loads.
    ASSERT_TRUE(CurrencyBonusLevelConfig::Load(Assets::Path("bonus_levels.json"), error)) << error;
    EXPECT_NE(cat->Find(CurrencyBonusLevelConfig::Current()->ThemeData), nullptr)
        << "bonus_levels.json names theme \"" << CurrencyBonusLevelConfig::Current()->ThemeData << "\"";
    // The loaded configuration is static and this test has no fixture to drop it, so it is cleared
    // here before other tests run.
    CurrencyBonusLevelConfig::Clear();
}

TEST(ThemeCatalogueTest, ReadsEveryField) {
    // With two level themes, T1 is record 1 and was made with colour index 1, so the expected
    // values below are Colour(1, slot).
    std::unique_ptr<ThemeCatalogue> cat = ThemeCatalogue::Parse(File(2, 1).dump(), "themes.json");
    const ThemeData& t = cat->m_Themes[1];
    EXPECT_EQ(t.name, "T1");
    EXPECT_TRUE(Near(t.m_ColorBackground, Hex(Colour(1, 1))));
    EXPECT_TRUE(Near(t.WallMaterial->color(), Hex(Colour(1, 5))));
    EXPECT_TRUE(Near(t.m_ColorBumper.Evaluate(0.f), Hex(Colour(1, 3))));
    EXPECT_TRUE(Near(t.m_ColorBumper.Evaluate(1.f), Hex(Colour(1, 4))));
    // The backdrop's gradient is its texture; its colour is the brightest of
    // each channel of the two ends.
    EXPECT_FALSE(t.BackgroundMaterial->texture().empty());
    // Here top is "#30F74C" and bottom is "#300E53". Taking the larger value of each channel gives
    // "#30F753", a colour that is neither of the two ends, so copying one end would not pass.
    const Color top = Hex(Colour(1, 9)), bottom = Hex(Colour(1, 10));
    EXPECT_TRUE(Near(t.BackgroundMaterial->color(),
                     Color(std::max(top.r, bottom.r), std::max(top.g, bottom.g), std::max(top.b, bottom.b))));
    // The bonus theme and the list entries are written as names in the file but come out of the
    // parser as indices into m_Themes. In File(2, 1) the order is T0, T1, Z0, Bonus, so these are
    // 3 and 2.
    EXPECT_EQ(cat->m_Themes[cat->m_ThemeBonusLevel].name, "Bonus");
    EXPECT_EQ(cat->m_Themes[cat->m_zoningThemeList[0]].name, "Z0");
}

TEST(ThemeCatalogueTest, ABrokenFileGetsOneErrorNamingFileRecordAndField) {
    // A case does one piece of damage to a valid file, and `says` holds fragments the message must
    // contain. Fragments are looked up separately, so their order and the words between them are
    // left free.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        std::vector<std::string> says;
    };
    // The order of the parser's checks matters in the "name twice" case. Renaming T1 to T0 also
    // leaves m_ThemeList[1] pointing at a name that no longer exists, yet the expected message is
    // the one about the repeated name, so names have to be checked before the lists are resolved.
    const std::vector<Case> cases = {
        {"missing field", [](nlohmann::json& f) { f["Themes"][1].erase("WallMaterial"); },
         {"themes.json", "theme \"T1\"", "WallMaterial", "missing"}},
        {"bad colour", [](nlohmann::json& f) { f["Themes"][0]["PinMaterial"] = "#12345"; },
         {"theme \"T0\"", "PinMaterial", "#RRGGBB", "\"#12345\""}},
        {"colour not text", [](nlohmann::json& f) { f["Themes"][0]["m_ColorBackground"] = 12; },
         {"theme \"T0\"", "m_ColorBackground", "12"}},
        {"unknown field", [](nlohmann::json& f) { f["Themes"][2]["WallColour"] = "#FFFFFF"; },
         {"theme \"T2\"", "WallColour", "is not a field"}},
        {"bad gradient entry", [](nlohmann::json& f) { f["Themes"][0]["m_ColorBumper"][1] = "orange"; },
         {"theme \"T0\"", "m_ColorBumper[1]", "orange"}},
        {"backdrop half missing", [](nlohmann::json& f) { f["Themes"][0]["BackgroundMaterial"].erase("Bottom"); },
         {"theme \"T0\": BackgroundMaterial", "Bottom", "missing"}},
        {"name twice", [](nlohmann::json& f) { f["Themes"][1]["name"] = "T0"; },
         {"theme \"T0\"", "name", "earlier theme"}},
        {"list names no theme", [](nlohmann::json& f) { f["m_ThemeList"][1] = "Nowhere"; },
         {"file", "m_ThemeList[1]", "\"Nowhere\""}},
        {"empty list", [](nlohmann::json& f) { f["m_zoningThemeList"] = nlohmann::json::array(); },
         {"file", "m_zoningThemeList", "at least one"}},
        {"bonus theme unknown", [](nlohmann::json& f) { f["m_ThemeBonusLevel"] = "Gone"; },
         {"file", "m_ThemeBonusLevel", "\"Gone\""}},
        {"unknown top-level key", [](nlohmann::json& f) { f["Themess"] = 1; }, {"file", "Themess", "is not a field"}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that the damage of one case cannot hide or cause the error
        // of the next.
        nlohmann::json f = File(3, 2);
        c.edit(f);
        const std::string error = ErrorOf(f);
        ASSERT_FALSE(error.empty()) << c.what;
        for (const std::string& part : c.says) EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
    }
    // Valid JSON of the wrong kind: an array at the top level has no fields to name, so it gets a
    // message of its own.
    EXPECT_NE(ErrorOf(nlohmann::json::array()).find("one JSON object"), std::string::npos);
}

TEST(ThemeCatalogueTest, ABrokenSharedFileLeavesNoCatalogueAndOneLoggedError) {
    const std::string path = "/tmp/cupfall-themes-broken-" + std::to_string(::getpid()) + ".json";
    // The text stops inside an open array, so it fails as JSON before any theme check can run.
    std::ofstream(path) << "{ \"Themes\": [";
    ThemeCatalogue::SetPath(path);
    EXPECT_EQ(ThemeCatalogue::Shared(), nullptr);
    EXPECT_NE(ThemeCatalogue::LastError().find(path), std::string::npos);
    EXPECT_NE(ThemeCatalogue::LastError().find("not valid JSON"), std::string::npos);
    // Moves the shared catalogue off the temporary path before the file is deleted, so no later
    // test tries to read it.
    ThemeCatalogue::SetPath("");
    std::remove(path.c_str());
}

// ---- the theme of a level ----

class ThemeManagerTest : public ::testing::Test {
protected:
    // Both pointers stay null until Build runs, so a test has to call Build before ThemeOf or
    // BackgroundShown.
    ThemeManager* manager = nullptr;
    Camera* camera = nullptr;

    // Cleans before as well as after, so a test doesn't depend on what an earlier one from another
    // fixture left in the static state.
    void SetUp() override { Clean(); }
    void TearDown() override {
        Clean();
        ThemeCatalogue::SetPath("");
        CurrencyBonusLevelConfig::Clear();
    }
    // Level, cohort and feature flags live in static stores outside the scene, so resetting the
    // engine is followed by a reset of each store that feeds the choice of theme.
    static void Clean() {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
    }

    // A scene with a camera and a theme manager on a file of `n` themes by
    // level and `z` zoning themes.
    void Build(int n, int z) {
        // The file goes in place before the manager exists, so the manager can't pick up a path
        // left over from before.
        Install(File(n, z));
        GameObject* cam = GameObject::Create("Main Camera");
        // The theme's background colour is expected on the camera with this tag.
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        manager = ThemeManager::Create()->GetComponent<ThemeManager>();
    }
    // Runs the whole choice for one level and cohort and returns the chosen theme's name, or ""
    // when there is none. Leaving out the cohort sets it back to "", so a cohort from an earlier
    // call does not linger. The manager is reused, so successive calls also test the change from
    // one theme to the next.
    std::string ThemeOf(int level, const std::string& cohort = "") {
        Progression::SetLevel(level);
        Tavlor::SetPlayerCohort(cohort);
        manager->Init();
        return ThemeManager::m_CurrentTheme ? ThemeManager::m_CurrentTheme->name : "";
    }
    // A manager that has no background renderer counts as showing no backdrop.
    bool BackgroundShown() const { return manager->m_backgroundRenderer && manager->m_backgroundRenderer->enabled(); }
};

TEST_F(ThemeManagerTest, LevelsTakeTheirThemeByLevelNumber) {
    Build(3, 4);
    // Level L plays entry L mod 3.
    const std::pair<int, const char*> levels[] = {{1, "T1"}, {2, "T2"}, {3, "T0"}, {4, "T1"}, {30, "T0"}};
    for (auto [level, theme] : levels) EXPECT_EQ(ThemeOf(level), theme) << "level " << level;
    // Other cohorts than the two with their own themes play the same.
    EXPECT_EQ(ThemeOf(2, "AB_NoHand"), "T2");
    // A damaged store's level below 1 reads as level 1.
    PlayerPrefs::SetInt("level", -1);
    // Init is called directly because ThemeOf would write a level of its own over the damaged
    // value. Level 1 of three themes is entry 1 mod 3, hence T1.
    manager->Init();
    EXPECT_EQ(ThemeManager::m_CurrentTheme ? ThemeManager::m_CurrentTheme->name : "", "T1");
}

TEST_F(ThemeManagerTest, TheZoningCohortChangesThemeEveryTenLevels) {
    Build(3, 4);
    // The entry is the level divided by 10, rounded down, modulo the four zoning themes. Level 9
    // gives 0, level 39 gives 3, and level 40 gives 4 mod 4 = 0, back at Z0. The pairs sit on both
    // sides of the boundaries to catch an off-by-one.
    const std::pair<int, const char*> levels[] = {{1, "Z0"},  {9, "Z0"},  {10, "Z1"}, {19, "Z1"},
                                                   {20, "Z2"}, {39, "Z3"}, {40, "Z0"}, {49, "Z0"}};
    for (auto [level, theme] : levels) EXPECT_EQ(ThemeOf(level, "AB_ZoningTheme"), theme) << "level " << level;
    // Its themes bring their backdrop: the background plane shows it.
    EXPECT_TRUE(BackgroundShown());
    EXPECT_EQ(manager->m_backgroundRenderer->sharedMaterial(), ThemeManager::m_CurrentTheme->BackgroundMaterial);
    // The gradient is stored as the material's texture, so the sprite must carry that texture as
    // well. Sharing the material alone would not be enough to pass.
    EXPECT_EQ(dynamic_cast<SpriteRenderer*>(manager->m_backgroundRenderer)->sprite,
              ThemeManager::m_CurrentTheme->BackgroundMaterial->texture());
}

TEST_F(ThemeManagerTest, TheBonusProgressCohortPlaysTheBonusThemeEveryFifthLevelAfterTheFirst) {
    Build(3, 2);
    GameObject* part = GameObject::Create("Part");
    auto* sw = part->AddComponent<SwitchThemeByCohort>();
    // The player is never put in this cohort, so a match below can't come from comparing names. It
    // has to come from the bonus level itself.
    sw->m_CohortName = "AB_Other";
    // Levels that leave 1 when divided by 5 play the bonus theme, except level 1. Level 7 leaves 2
    // and falls back to the usual rule, 7 mod 3 = 1, hence T1. Going from 11 to 7 and then 16
    // checks that the bonus state is dropped and taken up again.
    const std::tuple<int, const char*, bool> levels[] = {
        {1, "T1", false}, {6, "Bonus", true}, {11, "Bonus", true}, {7, "T1", false}, {16, "Bonus", true}};
    for (auto [level, theme, match] : levels) {
        EXPECT_EQ(ThemeOf(level, "AB_BonusLevelProgress"), theme) << "level " << level;
        // Asked after ThemeOf, which has just set the level, the cohort and the theme that the
        // answer depends on.
        EXPECT_EQ(sw->Matches(), match) << "level " << level;
    }
    EXPECT_TRUE(BackgroundShown());  // on level 16, the bonus theme's backdrop
    // Without that cohort, level 6 is a level like any other.
    EXPECT_EQ(ThemeOf(6), "T0");
    EXPECT_FALSE(sw->Matches());
}

TEST_F(ThemeManagerTest, AThemePutsItsLooksInForce) {
    Build(3, 2);
    ThemeOf(2);
    // A reference to the record of T2. It goes on naming T2 after the next ThemeOf moves
    // m_CurrentTheme, which is why the check after that call reads m_CurrentTheme afresh.
    const ThemeData& t = *ThemeManager::m_CurrentTheme;
    EXPECT_TRUE(Near(camera->backgroundColor, t.m_ColorBackground));
    // The decoration: its colour, and halfway from it to opaque black.
    const Color d = t.m_ColorDecorLevel;
    EXPECT_TRUE(Near(manager->m_MatDecor1->color(), d));
    // Halving the channels is the midpoint to black, and alpha stays 1 because both ends are
    // opaque. T2's decoration colour has the channels 85, 86 and 40, so this material gets 42.5,
    // 43 and 20.
    EXPECT_TRUE(Near(manager->m_MatDecor2->color(), Color(d.r / 2.f, d.g / 2.f, d.b / 2.f, 1.f)));
    // A theme chosen by level number leaves the backdrop plane hidden, unlike the zoning, bonus
    // and coin bonus themes, so the camera's colour is what fills the background.
    EXPECT_FALSE(BackgroundShown());
    // Every wall, slide and background panel of the level, every pin and blade.
    EXPECT_TRUE(Near(LevelTemplates::WallMaterial()->color(), t.WallMaterial->color()));
    EXPECT_TRUE(Near(LevelTemplates::FondMaterial()->color(), t.DecorFondMaterial->color()));
    EXPECT_TRUE(Near(ObstacleMaterials::Pin()->color(), t.PinMaterial->color()));
    EXPECT_TRUE(Near(ObstacleMaterials::SpinningBlade()->color(), t.SpinningBladeMaterial->color()));
    // The bumper material has room for one colour, so it takes the middle of the theme's gradient.
    EXPECT_TRUE(Near(ObstacleMaterials::Bumper()->color(), t.m_ColorBumper.Evaluate(0.5f)));
    // The next level's theme repaints the same materials.
    ThemeOf(3);
    EXPECT_TRUE(Near(LevelTemplates::WallMaterial()->color(), ThemeManager::m_CurrentTheme->WallMaterial->color()));
    // The obstacle colours are shared between tests and Clean has no step of its own for them, so
    // the test puts them back itself.
    ObstacleMaterials::ResetColors();
}

TEST_F(ThemeManagerTest, ACoinBonusLevelPlaysItsOwnThemeOnItsBackdropAndRedressesTheDecoration) {
    std::string error;
    // Level 5 is the one bonus level here. By level number it would play 5 mod 3 = 2, that is T2,
    // so getting CoinRush shows that the bonus configuration takes precedence.
    ASSERT_TRUE(CurrencyBonusLevelConfig::LoadFromText(
        R"({"LevelProgression": [5], "NotificationShowLevel": 2,
            "CoinPrefab": {"Shape": "Circle", "Pattern": "Ring", "Primary": "#FFCC00", "Secondary": "#C99700"},
            "BackgroundMaterial": {"Top": "#FFE27A", "Bottom": "#FF9F1C"}, "ThemeData": "CoinRush"})",
        "test", error))
        << error;
    GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
    GameObject::Create("CurrencyBonusLevelManager")->AddComponent<CurrencyBonusLevelManager>();
    // Set before the first ThemeOf, because the theme is chosen during Init and a flag raised
    // later would not change that choice.
    RemoteConfigLoader::GeneralConfig.IsCurrencyBonusLevelV2Enabled = true;
    Build(3, 2);
    EXPECT_EQ(ThemeOf(5), "CoinRush");
    EXPECT_TRUE(BackgroundShown());
    // The brightest of each channel of "#FFE27A" and "#FF9F1C" is the top colour itself.
    // CoinRush's own backdrop in the theme file would give "#E9F794", so this shows that the plane
    // wears the backdrop of the bonus configuration.
    EXPECT_TRUE(Near(manager->m_backgroundRenderer->sharedMaterial()->color(), Hex("#FFE27A")));

    // The decoration of the built level takes the bonus theme's backdrop and wall looks.
    GameObject* level = GameObject::Create("Level");
    // Makes one box under the level with the given shared material, since the material a piece
    // wears is what decides whether it is redressed.
    auto piece = [&](const MaterialPtr& m) {
        auto* s = GameObject::Create("Piece", level->transform())->AddComponent<ShapeRenderer>(Shape::Box);
        s->SetSharedMaterial(m);
        return s;
    };
    ShapeRenderer* a = piece(manager->m_MatDecor1);
    ShapeRenderer* b = piece(manager->m_MatDecor2);
    // The control piece: it wears neither decoration material, so ApplyTheme must leave it as it
    // is.
    ShapeRenderer* other = piece(LevelTemplates::WallMaterial());
    LevelManager* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    // No level is built in this test, so the hand-made one is entered as the current level, where
    // ApplyTheme can find its pieces.
    levels->CurrentLevelInfo.Level = level;
    manager->ApplyTheme();
    EXPECT_EQ(a->sharedMaterial(), ThemeManager::m_CurrentTheme->BackgroundMaterial);
    EXPECT_EQ(b->sharedMaterial(), ThemeManager::m_CurrentTheme->WallMaterial);
    EXPECT_EQ(other->sharedMaterial(), LevelTemplates::WallMaterial());
    // Level 6 is no bonus level: the usual theme, and ApplyTheme leaves the level alone.
    EXPECT_EQ(ThemeOf(6), "T0");
    // The piece still wears CoinRush's backdrop from above. Putting the decoration material back
    // gives ApplyTheme something it could redress, without which the next check would prove
    // nothing.
    a->SetSharedMaterial(manager->m_MatDecor1);
    manager->ApplyTheme();
    EXPECT_EQ(a->sharedMaterial(), manager->m_MatDecor1);
    ObstacleMaterials::ResetColors();
}

// ---- cohort switches ----

TEST_F(ThemeManagerTest, CohortSwitchesShowOneSetOrTheOtherAndPaintOnlyOnAMatch) {
    Build(1, 1);
    // Builds a switch with one child in each list and hands the children back through the
    // reference parameters. Just the matching child gets a renderer, as it is the one whose paint
    // is checked. Names and lists are filled in before a frame runs, because the switch acts on
    // them in that frame.
    auto make = [](const std::string& name, GameObject*& shown, GameObject*& other) {
        GameObject* root = GameObject::Create("Switch");
        shown = GameObject::Create("IfMatch", root->transform());
        shown->AddComponent<ShapeRenderer>(Shape::Box);
        other = GameObject::Create("IfNot", root->transform());
        auto* sw = root->AddComponent<SwitchingObjectByCohort>();
        sw->m_CohortName = name;
        sw->m_enableIf = {shown};
        sw->m_disableIfNot = {other};
        return sw;
    };
    const MaterialPtr paint = Material::Create("Paint");
    struct Case {
        const char* name;
        const char* cohort;
        bool match;
    };
    // The comparison is exact and minds upper and lower case: "ab_nohand" is no match for
    // "AB_NoHand".
    for (const Case& c : {Case{"", "", true}, Case{"", "AB_NoHand", false}, Case{"AB_NoHand", "AB_NoHand", true},
                          Case{"AB_NoHand", "", false}, Case{"AB_NoHand", "ab_nohand", false}}) {
        // Set before the switch gets its first frame, so the switch decides on this case's cohort
        // and not on that of the case before.
        Tavlor::SetPlayerCohort(c.cohort);
        GameObject *shown = nullptr, *other = nullptr;
        SwitchingObjectByCohort* sw = make(c.name, shown, other);
        Engine::RunHeadless(1);
        EXPECT_EQ(shown->activeSelf(), c.match) << c.name << " / " << c.cohort;
        EXPECT_EQ(other->activeSelf(), !c.match) << c.name << " / " << c.cohort;
        sw->ApplyMaterial(paint);
        // Compares the outcome with `match` in both directions, so painting without a match fails
        // just as a missed painting does.
        EXPECT_EQ(shown->GetComponent<ShapeRenderer>()->sharedMaterial() == paint, c.match) << c.name << " / " << c.cohort;
    }
}

// ---- decoration variety ----

TEST_F(ThemeManagerTest, DecorationDrawsItsVarietyOnItsFirstFrameInTheWrittenOrder) {
    Random::InitState(7);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* piece = GameObject::Create("Piece", parent->transform());
    // Starting away from the origin shows that the random offset is added to the position and
    // doesn't replace it.
    piece->transform()->SetLocalPosition(Vector3(1.f, 2.f, 3.f));
    piece->AddComponent<RandomScale>();
    GameObject* turned = GameObject::Create("Turned", piece->transform());
    turned->AddComponent<RandomRotation>();
    auto* show = piece->AddComponent<ShowRandomObject>();
    std::vector<GameObject*> options;
    for (int i = 0; i < 4; ++i) {
        options.push_back(GameObject::Create("Option", piece->transform()));
        // The options start switched off, so the active one at the end must have been switched on
        // by the component.
        options.back()->SetActive(false);
    }
    show->m_RandomList = options;
    Engine::RunHeadless(1);

    // The same draws from the same seed, in the order the components run.
    Random::InitState(7);
    // A reference to the shared generator itself, so the draws below continue one sequence. Their
    // order is the test: two for the offset, three for the scale, one for the angle, one for the
    // pick. Adding, removing or reordering a draw in the components shifts the values after it.
    RandomGenerator& r = Random::Gen();
    const float dx = r.Range(-4.f, 4.f);
    const float dz = r.Range(-2.f, 2.f);
    // Filled one field at a time, because C++ leaves the order of evaluating function arguments
    // open and the draws could swap places inside a constructor call.
    Vector3 scale;
    scale.x = r.Range(0.5f, 3.f);
    scale.y = r.Range(0.25f, 1.5f);
    scale.z = r.Range(1.f, 4.f);
    const int angle = r.Range(-180, 180);
    // The integer range leaves out its upper end, so four options give an index from 0 to 3.
    const int pick = r.Range(0, 4);
    EXPECT_NEAR(piece->transform()->localPosition().x, 1.f + dx, 1e-5f);
    // The height has no draw of its own and must stay at 2.
    EXPECT_NEAR(piece->transform()->localPosition().y, 2.f, 1e-5f);
    EXPECT_NEAR(piece->transform()->localPosition().z, 3.f + dz, 1e-5f);
    EXPECT_NEAR(piece->transform()->localScale().x, scale.x, 1e-5f);
    EXPECT_NEAR(piece->transform()->localScale().y, scale.y, 1e-5f);
    EXPECT_NEAR(piece->transform()->localScale().z, scale.z, 1e-5f);
    const float turn = turned->transform()->localEulerAngles().z;
    // The same turn can be read back as a different number: -90 may come back as 270. The
    // difference is then 360, and std::remainder brings it to 0.
    EXPECT_NEAR(std::remainder(turn - static_cast<float>(angle), 360.f), 0.f, 1e-2f);
    int active = 0;
    for (size_t i = 0; i < options.size(); ++i) {
        active += options[i]->activeSelf() ? 1 : 0;
        EXPECT_EQ(options[i]->activeSelf(), static_cast<int>(i) == pick);
    }
    EXPECT_EQ(active, 1);
}

TEST_F(ThemeManagerTest, RandomDrawsStayInsideTheirRanges) {
    Random::InitState(11);
    std::set<int> angles;
    for (int i = 0; i < 400; ++i) {
        GameObject* g = GameObject::Create("Piece");
        g->AddComponent<RandomScale>();
        g->AddComponent<RandomRotation>();
        Engine::RunHeadless(1);
        const Vector3 p = g->transform()->localPosition(), s = g->transform()->localScale();
        // The height is compared exactly because nothing is meant to write to it. Assertions stop
        // at the first bad piece, so one fault does not report hundreds of times.
        ASSERT_TRUE(p.x >= -4.f && p.x <= 4.f && p.y == 0.f && p.z >= -2.f && p.z <= 2.f);
        ASSERT_TRUE(s.x >= 0.5f && s.x <= 3.f && s.y >= 0.25f && s.y <= 1.5f && s.z >= 1.f && s.z <= 4.f);
        float z = g->transform()->localEulerAngles().z;
        // Folds an angle above 180 back to the negative side, so 270 becomes -90. Rounding removes
        // the small float error left by reading the angle back from the transform.
        int a = static_cast<int>(std::lround(z > 180.f ? z - 360.f : z));
        ASSERT_GE(a, -180);
        ASSERT_LE(a, 179);
        angles.insert(a);
        Object::Destroy(g);
    }
    // 400 even draws from 360 values hit about 240 different ones, so 150 leaves ample room for
    // chance while still catching a generator stuck on a few angles.
    EXPECT_GT(angles.size(), 150u);  // whole degrees spread over the circle
}

}  // namespace
