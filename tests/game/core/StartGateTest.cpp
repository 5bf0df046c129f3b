// The start sequence: the configuration gate, the launcher, the survivors.
#include <cmath>

#include "GameFixture.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOptions.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/QualitySettings.h"
#include "game/core/FlightModeController.h"
#include "game/core/GeneralManager.h"
#include "game/core/Launcher.h"
#include "game/core/NbrDePartie.h"
#include "game/publishing/TavlorMediator.h"

namespace {
// What one run of the app showed. A negative time means the event never came; zero would not do
// for that, because the gate can open at time 0.
struct GateRun {
    int openings = 0;
    double openedAt = -1.0;      // real time of OnLoadingFinished
    double gameLoadedAt = -1.0;  // real time of the frame that built game_01
};

// Starts the app and runs it, recording when the gate opened and when the
// game scene came.
GateRun RunApp(int frames, const std::function<void(int)>& everyFrame = {}) {
    GateRun run;
    // Added before the launcher starts, since the gate may open while the launcher is still being
    // built and a later listener would miss it.
    RemoteConfigLoader::OnLoadingFinished.Add([&run] {
        ++run.openings;
        run.openedAt = Time::realtimeSinceStartup();
    });
    SceneManager::sceneLoaded().Add([&run](const std::string& name) {
        // Only the first load of game_01 is recorded, so a later reload cannot overwrite the time.
        if (name == "game_01" && run.gameLoadedAt < 0) run.gameLoadedAt = Time::realtimeSinceStartup();
    });
    GameScenes::Register();
    GameScenes::StartLauncher();
    for (int i = 0; i < frames; ++i) {
        // Runs before the step, so at index 60 exactly 60 steps are done and the clock stands at
        // 60 / 60 = 1 second.
        if (everyFrame) everyFrame(i);
        Engine::StepHeadless();
    }
    // The callback refers to the local run, so it must be gone before this function returns and
    // scenes are loaded later in the test.
    SceneManager::sceneLoaded().Clear();
    return run;
}

// The real time one headless step takes, in seconds. The tests use it to turn frames into times
// and as their tolerance.
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

// The parameter is the game's time scale, which must have no effect on the wait.
class SilentFacadeGate : public GameTest, public ::testing::WithParamInterface<float> {};

// A service that never answers: the fallback opens the gate after 3 s of
// real time, whatever the game's time scale, and game_01 follows at once.
TEST_P(SilentFacadeGate, OpensAfterThreeRealSecondsThenLoadsTheGame) {
    Tavlor::SimulateSilentServices(true);
    Time::SetTimeScale(GetParam());
    LogCapture log;
    // 400 frames are about 6.7 seconds, more than twice the wait, so a second opening would be
    // counted.
    GateRun run = RunApp(400);

    EXPECT_EQ(run.openings, 1);
    EXPECT_NEAR(run.openedAt, 3.0, kFrame + 1e-6);
    // Together with the check above this allows the gate to open up to a frame late but never
    // early.
    EXPECT_GE(run.openedAt, 3.0 - 1e-6);
    EXPECT_NEAR(run.gameLoadedAt, run.openedAt + kFrame, 1e-6);  // the next frame
    EXPECT_TRUE(RemoteConfigLoader::IsLoaded);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "game_01");
    ASSERT_NE(GeneralManager::Instance(), nullptr);
    EXPECT_EQ(GeneralManager::Instance()->State(), GameState::Menu);
    // The waiting listener was taken back, so a late start-up cannot reopen it.
    EXPECT_EQ(Tavlor::InitListenerCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Launcher: waiting for the configuration gate"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Game state: Menu"));
}

// A wait in scaled time would fail at both extremes: at 0.1 it would last 30 real seconds, longer
// than the run, and at 3 it would end after 1 second.
INSTANTIATE_TEST_SUITE_P(TimeScales, SilentFacadeGate, ::testing::Values(1.f, 0.1f, 3.f));

// The local facade reports its start on the frame after the launcher scene
// was built: the gate opens then, once, and the game follows a frame later.
TEST_F(GameTest, LocalFacadeOpensTheGateOnTheNextFrame) {
    LogCapture log;
    GateRun run = RunApp(400);
    EXPECT_EQ(run.openings, 1);
    EXPECT_NEAR(run.openedAt, kFrame, 1e-6);
    // The gate opens on frame 1 and the scene it asks for is built on frame 2.
    EXPECT_NEAR(run.gameLoadedAt, 2 * kFrame, 1e-6);
    EXPECT_TRUE(Tavlor::IsInitFinished());
    EXPECT_FALSE(log.Contains("did not report their start"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "game_01");
    EXPECT_EQ(SceneManager::LoadCount(), 2);
    ASSERT_NE(GeneralManager::Instance(), nullptr);
    EXPECT_EQ(GeneralManager::Instance()->State(), GameState::Menu);
}

TEST_F(GameTest, FacadeAlreadyStartedOpensTheGateAtOnceAndTheFallbackNeverFires) {
    // Reported before there is a launcher, so the gate has no later event to wait for and must
    // check whether the start already happened.
    Tavlor::ReportInitFinished();
    LogCapture log;
    // The run goes well past 3 seconds, so a fallback that was still armed would show as a second
    // opening or in the log.
    GateRun run = RunApp(400);

    EXPECT_EQ(run.openings, 1);
    EXPECT_NEAR(run.openedAt, 0.0, 1e-9);  // inside the launcher's build
    EXPECT_NEAR(run.gameLoadedAt, kFrame, 1e-6);
    EXPECT_FALSE(log.Contains("did not report their start"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "game_01");
}

TEST_F(GameTest, StartUpReportedDuringTheWaitOpensTheGateOnce) {
    Tavlor::SimulateSilentServices(true);
    GateRun run = RunApp(400, [](int frame) {
        // Frame 60 is 1 second in, well before the fallback. The run then continues beyond 3
        // seconds to show that the fallback does not open the gate again.
        if (frame == 60) Tavlor::ReportInitFinished();
    });
    EXPECT_EQ(run.openings, 1);
    EXPECT_NEAR(run.openedAt, 1.0, kFrame + 1e-6);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "game_01");
}

TEST_F(GameTest, StartUpReportedAfterTheFallbackChangesNothing) {
    Tavlor::SimulateSilentServices(true);
    GateRun run = RunApp(400, [](int frame) {
        // Frame 300 is 5 seconds in, 2 seconds after the fallback opened the gate. The 100 frames
        // that remain would reveal a second load.
        if (frame == 300) Tavlor::ReportInitFinished();
    });
    EXPECT_EQ(run.openings, 1);
    EXPECT_NEAR(run.openedAt, 3.0, kFrame + 1e-6);
    EXPECT_EQ(SceneManager::LoadCount(), 2);  // launcher_01, game_01: no second load
}

TEST_F(GameTest, ReloadingTheGameSceneKeepsOneOfEachSurvivor) {
    RunApp(200);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "game_01");
    for (int i = 0; i < 3; ++i) {
        // Each reload builds the game scene again while objects from earlier scenes live on, which
        // is where duplicates would appear.
        SceneManager::LoadScene("game_01");
        Frames(2);
    }
    EXPECT_EQ(FindObjectsOfType<RemoteConfigLoader>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Launcher>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<FlightModeController>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<FeatureManager>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<TavlorMediator>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<GeneralManager>().size(), 1u);
    // The launcher and the first game scene make 2 loads, and the three reloads bring it to 5.
    EXPECT_EQ(SceneManager::LoadCount(), 5);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
}

TEST_F(GameTest, ASecondFlightModeControllerRemovesItself) {
    auto* first = GameObject::Create("A")->AddComponent<FlightModeController>();
    LogCapture log;
    // Held through a Ref because the object is destroyed below. The Ref then tests as false, where
    // a plain pointer would dangle.
    Ref<GameObject> second = GameObject::Create("B");
    second->AddComponent<FlightModeController>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Two Flight Mode Controllers Present In Scene"));
    // The error is logged as soon as the component is added, but the object is only checked as
    // gone after a frame.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(FlightModeController::Instance(), first);
}

TEST_F(GameTest, ShadowDistanceFollowsTheZoningCohort) {
    struct Case {
        const char* cohort;
        float distance;
    };
    // The cohort name must match exactly, including case: the lower-case spelling gets the same 20
    // as an empty or unrelated cohort.
    for (Case c : {Case{"", 20.f}, Case{"AB_ZoningTheme", 70.f}, Case{"AB_zoningtheme", 20.f}, Case{"AB_NoHand", 20.f}}) {
        PublisherSettings settings;
        settings.PlayerCohort = c.cohort;
        Tavlor::SetSettings(settings);
        // Zero is neither of the expected distances, so the manager must have written the value
        // that is checked.
        QualitySettings::SetShadowDistance(0.f);
        GameObject* g = GameObject::Create("GeneralManager");
        g->AddComponent<GeneralManager>();
        EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), c.distance) << "cohort \"" << c.cohort << "\"";
        Object::Destroy(g);
        Frames(1);
    }
}

TEST_F(GameTest, TheFlightModeBlockerStaysHiddenWhileTheGateWaitsAndOutlivesTheLauncher) {
    Tavlor::SimulateSilentServices(true);  // the gate waits its 3 s
    GameScenes::Register();
    GameScenes::StartLauncher();
    Frames(60);
    EXPECT_EQ(GameObject::Find("PopupBlocker"), nullptr);  // hidden
    // With the first 60 this makes 260 frames, about 4.3 seconds, so the 3-second wait is over and
    // the game scene is loaded.
    Frames(200);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "game_01");
    // The same lookup that found nothing before must now succeed, which shows the blocker was
    // hidden earlier, not missing.
    FlightModeController::Instance()->ShowPopup();
    EXPECT_NE(GameObject::Find("PopupBlocker"), nullptr);  // the blocker survived the load
    FlightModeController::Instance()->HidePopup();
}

TEST_F(GameTest, ATapOnTheMenuStartsTheGameOnThePress) {
    GameScenes::Register();
    GameScenes::StartLauncher();
    Frames(200);
    GeneralManager* general = GeneralManager::Instance();
    ASSERT_NE(general, nullptr);
    int startFrame = -1;
    general->OnGameStart.Add([&] { startFrame = Time::frameCount(); });
    // The finger goes down on the next frame and up nine frames later, so a start on the release
    // would give a clearly different frame number.
    ScriptedPointer::DownAtFrame(Time::frameCount() + 1, {540, 700});
    ScriptedPointer::UpAtFrame(Time::frameCount() + 10, {540, 700});
    // Worked out before the frames run, because frameCount moves on with them.
    int pressFrame = Time::frameCount() + 1;
    Frames(20);
    EXPECT_EQ(startFrame, pressFrame);
    EXPECT_EQ(general->State(), GameState::Playing);
    EXPECT_EQ(NbrDePartie::Get(), 1);
    EXPECT_EQ(GameObject::Find("PlayArea"), nullptr);  // the area goes while playing
}

TEST_F(GameTest, TheDebugCohortOptionRestartsFromTheLauncherInTheNewCohort) {
    Tavlor::SimulateSilentServices(true);  // the gate waits its 3 s
    GameScenes::Register();
    GameScenes::StartLauncher();
    // 200 frames are about 3.3 seconds, just enough for the 3-second wait and the load after it.
    Frames(200);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "game_01");
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 20.f);
    ASSERT_TRUE(DebugOptions::Has("CurrentCohort"));
    ASSERT_TRUE(DebugOptions::Has("RecreatLevel"));

    DebugOptions::SetText("CurrentCohort", "");
    DebugOptions::Run("CurrentCohort");  // an empty name does nothing
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "game_01");

    DebugOptions::SetText("CurrentCohort", "AB_ZoningTheme");
    DebugOptions::Run("CurrentCohort");
    // Two frames are enough to get back to the launcher but far too few for the 3-second wait, so
    // the gate must be seen closed again.
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "launcher_01");
    EXPECT_FALSE(RemoteConfigLoader::IsLoaded);
    Frames(200);  // the gate runs again
    EXPECT_EQ(SceneManager::ActiveSceneName(), "game_01");
    EXPECT_EQ(Tavlor::GetPlayerCohort(), "AB_ZoningTheme");
    // The new distance shows that the cohort was in place before the game scene's manager was
    // built again.
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 70.f);

    // This option restarts through the launcher too, which is why it adds two loads to the count
    // at the end.
    DebugOptions::Run("RecreatLevel");
    Frames(200);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "game_01");
    // The launcher scene has now been built three times, and there must still be one of each
    // long-lived object.
    EXPECT_EQ(FindObjectsOfType<RemoteConfigLoader>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Launcher>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<FlightModeController>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<FeatureManager>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<TavlorMediator>().size(), 1u);
    EXPECT_EQ(SceneManager::LoadCount(), 6);  // launcher, game, launcher, game, launcher, game
}
