// The settings kit in the real game scene over a real store in a temporary
// folder: its switches tapped through the UI driver flip the stored keys and
// the managers; its rows, its opening and closing buttons, and its colours
// (a missing or broken theme file is one error, and the kit stays usable).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/debug/DebugOptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/SortingOrders.h"
#include "game/services/AmbianceSoundManager.h"
#include "game/services/FeedbackScenes.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/CloseSettingsButton.h"
#include "game/ui/HapticToggle.h"
#include "game/ui/ListSubElement.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/SettingsHandler.h"
#include "game/ui/SettingsPopUp.h"
#include "game/ui/SettingsThemeData.h"
#include "game/ui/SettingsButtonView.h"
#include "game/ui/SettingsView.h"
#include "game/ui/GameUiSetup.h"
#include "game/ui/SoundToggle.h"
#include "game/ui/WithdrawConsentButton.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

class SettingsKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsThemeData::SetFolder("");
        LevelHarness::Options o;
        o.beforeStart = [] {
            FeedbackScenes::Register();
            RemoteConfigLoader::VeskoTests.AmbientSounds = true;
        };
        ASSERT_TRUE(h.Boot(o));
        LevelHarness::Frames(2);
    }
    void TearDown() override {
        h.Shutdown();
        RemoteConfigLoader::ResetToDefaults();
        SettingsThemeData::SetFolder("");
        DebugOptions::Unregister(SettingsPopUp::kDebugOption);
    }
    static void Tap(const std::string& path) {
        std::string why;
        ASSERT_TRUE(UIDriver::WaitUntilReady(path, 2.f, &why)) << why;
        ASSERT_TRUE(UIDriver::Tap(path, &why)) << why;
        LevelHarness::Frames(3);
    }
    static SettingsPopUp* OpenFromTheDebugPanel() {
        SettingsPopUp::RegisterDebugOption();
        EXPECT_TRUE(DebugOptions::Run(SettingsPopUp::kDebugOption));
        SettingsPopUp* popup = SettingsPopUp::Instance();
        LevelHarness::RunUntil([popup] { return popup && popup->IsUp(); }, 1.f);
        return popup;
    }

    LevelHarness h;
};

TEST_F(SettingsKitTest, TappedSwitchesFlipTheStoredSwitchesAndTheManagers) {
    SettingsPopUp* popup = OpenFromTheDebugPanel();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsUp());
    AudioSource* loop = AmbianceSoundManager::Instance()->m_AmbianceSource;
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(popup->m_SoundToggle->m_Toggle->isOn());

    Tap(SettingsPopUp::kSoundPath);
    EXPECT_EQ(PlayerPrefs::GetInt("switchSon", -1), 0);
    EXPECT_FALSE(SoundManager::isOn);
    EXPECT_FALSE(loop->isPlaying());  // the kit's switch refreshes the loop
    EXPECT_EQ(popup->m_SoundToggle->m_Icon->sprite, "icon_sound_off");
    Tap(SettingsPopUp::kSoundPath);
    EXPECT_EQ(PlayerPrefs::GetInt("switchSon", -1), 1);
    EXPECT_TRUE(SoundManager::isOn);
    EXPECT_TRUE(loop->isPlaying());

    Tap(SettingsPopUp::kVibrationPath);
    EXPECT_EQ(PlayerPrefs::GetInt("switchVibrate", -1), 0);
    EXPECT_FALSE(HapticManager::canVibrate);
    EXPECT_EQ(popup->m_HapticToggle->m_Icon->sprite, "icon_vibration_off");

    // Closed, then the switch changed elsewhere (the game's own panel): the
    // next opening shows what is stored.
    Tap(SettingsPopUp::kClosePath);
    LevelHarness::RunSeconds(0.5f);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(UIDriver::IsReady(SettingsPopUp::kSoundPath));
    HapticManager::SwitchOnOff();
    PlayerPrefs::SetInt("switchSon", 0);
    OpenFromTheDebugPanel();
    EXPECT_EQ(SettingsPopUp::Instance(), popup);  // one pop-up, opened again
    EXPECT_FALSE(popup->m_SoundToggle->m_Toggle->isOn());
    EXPECT_TRUE(popup->m_HapticToggle->m_Toggle->isOn());
}

TEST_F(SettingsKitTest, TheWithdrawConsentRowShowsAndItsClickOnlyWarns) {
    SettingsPopUp* popup = OpenFromTheDebugPanel();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->m_WithdrawConsentButton, nullptr);
    EXPECT_TRUE(popup->m_WithdrawConsentButton->IsActive()) << "the privacy question is treated as applicable";
    LogCapture log;
    Tap(SettingsPopUp::kWithdrawConsentPath);
    EXPECT_EQ(log.Count("[Tavlor] WithdrawConsent: the publisher SDK is not ready"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "WithdrawConsent"));
    EXPECT_TRUE(popup->IsUp()) << "nothing else happens";
}

// The gear made from the kit: the first one makes the pop-up from its
// template, hidden; a second takes the same pop-up; a tap opens it.
TEST_F(SettingsKitTest, ASettingsButtonMakesOnePopUpAndOpensIt) {
    ::Canvas* canvas = UIBuilder::Canvas("GearTest", SortingOrders::Menu);
    auto gear = [&](const std::string& name) {
        Image* row = UIBuilder::Image(canvas, {.name = name, .size = {200, 200}, .position = {0, name == "Gear1" ? 300.f : -300.f}});
        row->gameObject()->AddComponent<ListSubElement>();
        Button* button = UIBuilder::Button(row, {.name = "Button", .size = {160, 160}, .icon = "icon_gear"});
        return button->gameObject()->AddComponent<SettingsButton>();
    };
    SettingsButton* first = gear("Gear1");
    SettingsButton* second = nullptr;
    LevelHarness::Frames(1);
    ASSERT_NE(first->m_PopUpSettings.get(), nullptr);
    EXPECT_FALSE(first->m_PopUpSettings->IsShown());
    second = gear("Gear2");
    LevelHarness::Frames(1);
    EXPECT_EQ(second->m_PopUpSettings.get(), first->m_PopUpSettings.get());
    EXPECT_EQ(FindObjectsOfType<SettingsPopUp>(true).size(), 1u);

    Tap("GearTest/Gear2/Button");
    LevelHarness::RunSeconds(0.4f);
    EXPECT_TRUE(first->m_PopUpSettings->IsUp());
    Tap(SettingsPopUp::kClosePath);
    LevelHarness::RunSeconds(0.4f);
    EXPECT_FALSE(first->m_PopUpSettings->IsShown());
}

// IsActive shows and hides the control's row; a control outside any row
// logs the one error and changes nothing else.
TEST_F(SettingsKitTest, IsActiveHidesTheRowOrSaysItHasNone) {
    SettingsPopUp* popup = OpenFromTheDebugPanel();
    ASSERT_NE(popup, nullptr);
    GameObject* row = popup->m_SoundToggle->m_SubElement ? popup->m_SoundToggle->m_SubElement->gameObject() : nullptr;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name(), "Sound");
    popup->m_SoundToggle->SetIsActive(false);
    EXPECT_FALSE(row->activeSelf());
    EXPECT_FALSE(popup->m_SoundToggle->IsActive());
    popup->m_SoundToggle->SetIsActive(true);
    EXPECT_TRUE(row->activeSelf());

    LogCapture log;
    ::Canvas* canvas = UIBuilder::Canvas("Loose", SortingOrders::Menu);
    Button* button = UIBuilder::Button(canvas, {.name = "Close", .size = {100, 100}});
    button->gameObject()->AddComponent<CloseSettingsButton>();  // enabling it asks for its row
    EXPECT_EQ(log.Count(SettingsHandler::kNoRowError), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A settingsHandler requires a listSubElement to use IsActive"));
}

// The colours: the shipped theme file colours the switches; a folder with
// no theme file, or a broken one, is one error naming it, and the kit is
// built in its own colours and still works.
TEST_F(SettingsKitTest, ThemeColoursComeFromTheFileAndAMissingFileIsOneError) {
    {
        SettingsPopUp* popup = SettingsPopUp::Create();
        Image* on = popup->m_SoundToggle->m_Toggle->graphic.get() ? dynamic_cast<Image*>(popup->m_SoundToggle->m_Toggle->graphic.get()) : nullptr;
        ASSERT_NE(on, nullptr);
        ASSERT_FALSE(SettingsThemeData::All().empty());
        EXPECT_EQ(on->color, SettingsThemeData::All().front().m_MainColor);
        EXPECT_EQ(popup->m_SoundToggle->GetComponent<Image>()->color, SettingsThemeData::All().front().m_SecondaryColor);
        Object::Destroy(popup->gameObject());
        LevelHarness::Frames(1);
    }
    std::string dir = h.DataDir() + "/ThemeData";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* file;     // written into the folder, "" = none
        const char* text;
        const char* named;    // what the error names
    };
    const Case cases[] = {
        {"", "", "no theme file"},
        {"Broken.json", R"({"m_MainColor": "#06D6A0", "m_SecondaryColor": "grey-ish"})", "m_SecondaryColor"},
        {"Broken.json", R"({"m_MainColor": "#06D6A0")", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        if (*c.file) std::ofstream(dir + "/" + c.file) << c.text;
        SettingsThemeData::SetFolder(dir);
        LogCapture log;
        SettingsPopUp* first = SettingsPopUp::Create();
        SettingsPopUp::Create();  // a second kit does not repeat the error
        int errors = 0;
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Error) ++errors;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.named));
        EXPECT_TRUE(log.Contains(LogLevel::Error, *c.file ? std::string(dir + "/" + c.file) : dir));
        // Uncoloured, not broken: the switch keeps the kit's own colour and works.
        Image* on = dynamic_cast<Image*>(first->m_SoundToggle->m_Toggle->graphic.get());
        ASSERT_NE(on, nullptr);
        EXPECT_EQ(on->color, Color::Hex(0x06D6A0));
        first->m_SoundToggle->m_Toggle->SetIsOn(false);
        EXPECT_EQ(PlayerPrefs::GetInt("switchSon", -1), 0);
        PlayerPrefs::SetInt("switchSon", 1);
        for (SettingsPopUp* p : FindObjectsOfType<SettingsPopUp>(true)) Object::Destroy(p->gameObject());
        LevelHarness::Frames(1);
    }
}

// The game's own settings panel goes through the managers: sound off is
// silent at once, the ambient loop included, and vibration stops at once.
TEST(GameSettingsPanelTest, ItsSwitchesReachTheManagersAtOnce) {
    LevelHarness h;
    LevelHarness::Options o;
    o.beforeStart = [] {
        FeedbackScenes::Register();
        GameUiSetup::Register();
        RemoteConfigLoader::VeskoTests.AmbientSounds = true;
    };
    ASSERT_TRUE(h.Boot(o));
    std::string why;
    ASSERT_TRUE(UIDriver::WaitUntilReady(SettingsButtonView::kButtonPath, 3.f, &why)) << why;
    ASSERT_TRUE(UIDriver::Tap(SettingsButtonView::kButtonPath, &why)) << why;
    ASSERT_TRUE(UIDriver::WaitUntilReady(SettingsView::kSoundPath, 2.f, &why)) << why;
    AudioSource* loop = AmbianceSoundManager::Instance()->m_AmbianceSource;
    EXPECT_TRUE(loop->isPlaying());
    ASSERT_TRUE(UIDriver::Tap(SettingsView::kSoundPath, &why)) << why;
    LevelHarness::Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("switchSon", -1), 0);
    EXPECT_FALSE(SoundManager::isOn);
    EXPECT_FALSE(loop->isPlaying());
    ASSERT_TRUE(UIDriver::WaitUntilReady(SettingsView::kVibratePath, 2.f, &why)) << why;
    ASSERT_TRUE(UIDriver::Tap(SettingsView::kVibratePath, &why)) << why;
    LevelHarness::Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("switchVibrate", -1), 0);
    EXPECT_FALSE(HapticManager::canVibrate);
    h.Shutdown();
    RemoteConfigLoader::ResetToDefaults();
}

}  // namespace
