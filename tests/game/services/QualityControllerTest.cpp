/*
 * Follows the engine's quality level from where it is chosen to the gameplay tier it selects.
 * FpsController sets a level from 0 to 4 from an override, the stored value or its start level,
 * the device classifier can set one too, and QualityController maps it to one of three tiers in
 * quality.json. A measured session leaves a pending step, which ApplyPendingChanges later applies
 * within bounds and stores. Level, preferences, override and asset path are shared by the whole
 * process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "game/services/DeviceQualityController.h"
#include "game/services/DeviceQualityDisplayer.h"
#include "game/services/FpsController.h"
#include "game/services/QualityAssets.h"
#include "game/services/QualityController.h"

namespace {
class QualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        QualitySettings::Reset();
        PlayerPrefs::DeleteAll();
        FpsController::ClearQualityOverride();
        QualityAssets::SetPath(std::string(CUPFALL_SOURCE_DIR) + "/assets/quality.json");
    }
    void TearDown() override {
        Engine::Reset();
        QualitySettings::Reset();
        PlayerPrefs::DeleteAll();
        FpsController::ClearQualityOverride();
        QualityAssets::SetPath("");
    }
    // The level is set during the first frame and not on creation, which leaves time to add a
    // Change listener before RunHeadless(1).
    static FpsController* MakeFps() { return GameObject::Create("Launcher")->AddComponent<FpsController>(); }
};
}  // namespace

TEST_F(QualityTest, EngineLevelPicksTheTier) {
    auto* controller = GameObject::Create("Quality")->AddComponent<QualityController>();
    const QualityAssets* data = QualityAssets::Shared();
    ASSERT_NE(data, nullptr);
    const OsQualityConfig& a = data->m_AndroidConfig;
    // Indexed by engine level: five levels share three tiers, with 0 and 1 on low, 2 on mid, 3 and
    // 4 on high. The checks compare pointers, so the tier returned must be the shared data's own
    // object.
    const QualityConfig* expected[] = {a.m_Quality_Low, a.m_Quality_Low, a.m_Quality_Mid, a.m_Quality_High,
                                       a.m_Quality_High};
    for (int level = 0; level < 5; ++level) {
        QualitySettings::SetQualityLevel(level);
        EXPECT_EQ(controller->QualityConfig(), expected[level]) << "level " << level;
        EXPECT_EQ(QualityController::Active(), expected[level]) << "level " << level;
    }
    // With no controller in the scene, consumers get the same tier from the data.
    Object::Destroy(controller->gameObject());
    Engine::RunHeadless(1);
    // The loop ended on level 4, the high tier. Moving to 2 shows that the tier is worked out
    // again and not remembered from the removed controller.
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualityController::Active(), a.m_Quality_Mid);
}

TEST_F(QualityTest, FpsControllerStartsOnStoredLevelElseStartLevelElseOverride) {
    LogCapture log;
    MakeFps();
    Engine::RunHeadless(1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_TRUE(log.Contains("Setting quality level to High"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FpsController_qualityLevel"));  // the start level is not stored

    Engine::Reset();
    PlayerPrefs::SetInt("FpsController_qualityLevel", 1);
    auto* fps = MakeFps();
    // -1 is no engine level, so a 1 here proves that the listener was called.
    int changed = -1;
    fps->Change.Add([&](int level) { changed = level; });
    Engine::RunHeadless(1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(changed, 1);

    // Preferences outlive Engine::Reset, so the stored 1 is still there to compete with the
    // override.
    Engine::Reset();
    std::string error;
    EXPECT_FALSE(FpsController::SetQualityOverride(7, error));
    EXPECT_NE(error.find("--quality"), std::string::npos);
    // 0 is a valid override, so "no override" can't be told by testing for zero.
    ASSERT_TRUE(FpsController::SetQualityOverride(0, error));
    MakeFps();
    Engine::RunHeadless(1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("FpsController_qualityLevel"), 1);  // the stored level is kept

    // A damaged stored value is set as the nearest engine level.
    Engine::Reset();
    // The override would win over the stored 42 and give level 0, so it has to go first.
    FpsController::ClearQualityOverride();
    PlayerPrefs::SetInt("FpsController_qualityLevel", 42);
    fps = MakeFps();
    fps->Change.Add([&](int level) { changed = level; });
    Engine::RunHeadless(1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(changed, 4);
}

TEST_F(QualityTest, SessionMeasurementDecidesTheStep) {
    auto* fps = MakeFps();
    Engine::RunHeadless(1);
    LogCapture log;
    // Frame rates measured over real frames, and the two thresholds exactly.
    struct { float fps; int before; int after; } cases[] = {
        {30.f, 0, -1}, {60.f, 0, 1}, {40.f, 1, 1}, {55.f, -1, -1}, {50.f, 1, 1}};
    // With a duration of 1 s the frame count equals the rate. Below 40 FPS the step becomes -1 and
    // above 55 it becomes 1; from 40 to 55, ends included, it is left alone. The edge cases
    // therefore start from the value a wrong comparison would change: 40 with 1, 55 with -1.
    for (auto& c : cases) {
        fps->pendingQualityChange = c.before;
        fps->OnSessionStart();
        fps->sessionFrames = static_cast<int>(c.fps);
        fps->sessionDuration = 1.f;
        fps->OnSessionEnd();
        EXPECT_EQ(fps->pendingQualityChange, c.after) << c.fps << " fps";
    }
    EXPECT_TRUE(log.Contains("Start recording FPS session"));
    EXPECT_TRUE(log.Contains("End recording FPS session; result: 30 FPS, -1"));

    // A session that saw no time decides nothing (no division by zero).
    fps->pendingQualityChange = 1;
    fps->OnSessionStart();
    fps->OnSessionEnd();
    EXPECT_EQ(fps->pendingQualityChange, 1);

    // Here the engine does the counting: 60 frames of 1/30 s last 2 s, which is 30 FPS and so a
    // step of -1. Starting from 0 shows that the step comes from this session.
    fps->pendingQualityChange = 0;
    fps->OnSessionStart();
    Engine::RunHeadless(60, 1.f / 30.f);
    EXPECT_EQ(fps->sessionFrames, 60);
    fps->OnSessionEnd();
    EXPECT_EQ(fps->pendingQualityChange, -1);
    EXPECT_FALSE(fps->isSessionRecording);
}

TEST_F(QualityTest, PendingStepIsStoredWithinBounds) {
    auto* fps = MakeFps();
    Engine::RunHeadless(1);  // level 3
    fps->pendingQualityChange = 1;
    fps->ApplyPendingChanges();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("FpsController_qualityLevel"), 4);
    fps->ApplyPendingChanges();  // above the engine's last level: nothing
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);

    // With the minimum at 3, the step from 4 to 3 is allowed and the one from 3 to 2 is not.
    fps->minimumQualityLevel = 3;
    fps->pendingQualityChange = -1;
    fps->ApplyPendingChanges();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    fps->ApplyPendingChanges();  // below the minimum: nothing
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("FpsController_qualityLevel"), 3);

    // Level 4 exists in the engine, but the controller's own maximum of 3 must hold the level back
    // as well.
    fps->maximumQualityLevel = 3;
    fps->pendingQualityChange = 1;
    fps->ApplyPendingChanges();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

TEST_F(QualityTest, DeviceClassifierSetsTheLevelAndDisplayShowsBoth) {
    LogCapture log;
    GameObject* go = GameObject::Create("Device");
    // The batch holds Awake back until EndAwakeBatch, so the classifier sees the m_Device set
    // here. Outside a batch it would run inside AddComponent, before the assignment.
    World::BeginAwakeBatch();
    auto* device = go->AddComponent<DeviceQualityController>();
    device->m_Device = DeviceInfo{"Mali-T720", 16000, 8};  // listed in the LOW row
    World::EndAwakeBatch();
    // The large memory and eight processors don't lift the result: the GPU name settles it, and
    // LOW is engine level 1.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_TRUE(log.Contains("Setting quality level: LOW"));

    auto* display = GameObject::Create("Display")->AddComponent<DeviceQualityDisplayer>();
    Engine::RunHeadless(1);
    EXPECT_EQ(display->GraphicsQualityLine(), "Graphics quality : Low");
    EXPECT_EQ(display->GameplayQualityLine(), "Gameplay quality: Quality_Low");

    // A key the display never wrote, to show that ClearPrefs removes more than the level set by
    // SetLevel5.
    PlayerPrefs::SetInt("money", 10);
    display->SetLevel5();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
    display->ClearPrefs();
    EXPECT_FALSE(PlayerPrefs::HasKey("money"));
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}
