// The game state machine: its notifications, their order, and what a start
// and a loss report.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/core/FlightModeController.h"
#include "game/core/GeneralManager.h"
#include "game/core/ITutoView.h"
#include "game/core/NbrDePartie.h"
#include "game/core/Progression.h"
#include "game/core/TutoManager.h"
#include "game/core/onButtonPlay.h"
#include "game/core/onButtonPlayInterStep.h"

namespace {
// The game scene's core as the builder makes it, with a start gate around.
class GeneralManagerTest : public GameTest {
protected:
    // The base set-up goes first because it resets the engine, and the objects below must be made
    // after that. The FlightModeController is the start gate: without one, StartGame does nothing.
    void SetUp() override {
        GameTest::SetUp();
        GameObject::Create("FlightModeController")->AddComponent<FlightModeController>();
        general = GameObject::Create("GeneralManager")->AddComponent<GeneralManager>();
        Frames(1);  // first frame: Menu
    }

    // Index of the first captured line containing `text`; -1 when absent.
    static int LineOf(const LogCapture& log, const std::string& text) {
        for (size_t i = 0; i < log.Lines().size(); ++i)
            if (log.Lines()[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    // Set afresh by SetUp for each test. The engine owns the object, so the fixture never deletes
    // it.
    GeneralManager* general = nullptr;
};

// Keeps only whether the hint is up. It begins as false, so a true can only come from Show.
class FakeTutoView : public Component, public ITutoView {
public:
    void Show() override { shown = true; }
    void StopTuto() override { shown = false; }
    bool shown = false;
};
}  // namespace

// Uses the plain GameTest fixture because GeneralManagerTest already runs the first frame in its
// set-up, and the entry into Menu would be over before a listener could be added.
TEST_F(GameTest, FirstFrameEntersMenuThenRaisesOnEnterMenu) {
    auto* general = GameObject::Create("GeneralManager")->AddComponent<GeneralManager>();
    std::vector<std::string> seen;
    general->StateChanged.Add([&](GameState s) { seen.push_back(std::string("state ") + GameStateName(s)); });
    general->OnEnterMenu.Add([&] { seen.push_back(std::string("enter menu in ") + GameStateName(general->State())); });
    EXPECT_TRUE(seen.empty());
    // One frame would be enough to enter Menu. The other two show that the entry is not repeated.
    Frames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"state Menu", "enter menu in Menu"}));
}

TEST_F(GeneralManagerTest, SetStateStoresThenNotifiesThenTellsTheRewardBubble) {
    std::vector<std::string> order;
    general->StateChanged.Add([&](GameState s) {
        // The state is read back inside the callback, which shows that the new value is stored
        // before anyone is told.
        order.push_back(std::string("StateChanged ") + GameStateName(s) + " while " + GameStateName(general->State()));
    });
    // The hook writes to the same list as the event, so the list also shows that the bubble is
    // told after the StateChanged listeners.
    CoreHooks::RewardBubblePhase = [&](GameState s) { order.push_back(std::string("bubble ") + GameStateName(s)); };

    general->SetState(GameState::Paused);
    general->SetState(GameState::Paused);  // no transition check: notifies again
    EXPECT_EQ(order, (std::vector<std::string>{"StateChanged Paused while Paused", "bubble Paused",
                                               "StateChanged Paused while Paused", "bubble Paused"}));
    EXPECT_FALSE(general->IsPlaying());
    general->SetState(GameState::Playing);
    EXPECT_TRUE(general->IsPlaying());
}

TEST_F(GeneralManagerTest, StartGameReportsTheLevelBeforePlayAndCountsOneGame) {
    Progression::SetLevel(7);
    PlayerPrefs::SetInt("nbrPartie", 2);
    std::vector<std::string> order;
    general->StateChanged.Add([&](GameState s) { order.push_back(std::string("state ") + GameStateName(s)); });
    general->OnGameStart.Add([&] {
        // State and game count are read while the event is being raised. The stored 2 has already
        // become 3 and the state is already Playing, so listeners can rely on both.
        order.push_back(std::string("OnGameStart in ") + GameStateName(general->State()) + " after " +
                        std::to_string(NbrDePartie::Get()) + " games");
    });
    LogCapture log;
    general->StartGame();

    EXPECT_EQ(order, (std::vector<std::string>{"state Playing", "OnGameStart in Playing after 3 games"}));
    EXPECT_EQ(NbrDePartie::Get(), 3);
    // The space after the 7 keeps a level such as 70 from matching.
    int report = LineOf(log, "[Tavlor] OnGameStarted level=7 ");
    ASSERT_GE(report, 0);
    // The report must be logged before the state changes. If the state line were absent, LineOf
    // would give -1 and this would fail, since report is at least 0.
    EXPECT_LT(report, LineOf(log, "Game state: Playing"));
    EXPECT_EQ(Progression::Level(), 7);  // a start does not move the level
}

// The plain fixture has no FlightModeController, so the start is refused as a whole: the state
// stays Menu and no game is counted.
TEST_F(GameTest, StartGameWithoutTheStartGateDoesNothing) {
    auto* general = GameObject::Create("GeneralManager")->AddComponent<GeneralManager>();
    Frames(1);
    general->StartGame();
    EXPECT_EQ(general->State(), GameState::Menu);
    EXPECT_EQ(NbrDePartie::Get(), 0);
}

TEST_F(GeneralManagerTest, GameLoseReportsTheScoreAtTheMomentOfTheLoss) {
    Progression::SetLevel(4);
    general->StartGame();
    // The hook is a function, so the score is read when it is called, not when it is installed.
    // That is how the 57 set on the next line gets into the report.
    CoreHooks::LevelScore = [] { return GameManager::Score; };  // as the level controller installs it
    GameManager::Score = 57;
    std::vector<std::string> order;
    general->OnGameLose.Add([&] { order.push_back(std::string("OnGameLose in ") + GameStateName(general->State())); });
    LogCapture log;
    general->GameLose();
    GameManager::Score = 0;  // the next level's reset does not reach the report

    EXPECT_EQ(order, (std::vector<std::string>{"OnGameLose in Lose"}));
    EXPECT_GE(LineOf(log, "[Tavlor] OnGameFinished levelComplete=False score=57 level=4 "), 0);
    // On a loss the state changes first and the report follows, the reverse of the order in
    // StartGame.
    EXPECT_LT(LineOf(log, "Game state: Lose"), LineOf(log, "OnGameFinished"));
}

TEST_F(GeneralManagerTest, GameWinRaisesOnGameWinAndReportsNothing) {
    general->StartGame();
    bool won = false;
    // Becomes true only if the state is already Win while the event is raised, so one flag checks
    // both the event and its timing.
    general->OnGameWin.Add([&] { won = general->State() == GameState::Win; });
    LogCapture log;
    general->GameWin();
    EXPECT_TRUE(won);
    EXPECT_FALSE(log.Contains("OnGameFinished"));
    EXPECT_FALSE(log.Contains("TrackCustomEvent"));
}

TEST_F(GeneralManagerTest, LevelUpAdvancesTheStoredLevel) {
    general->LevelUp();
    general->LevelUp();
    // The store starts empty, so the level counts from its default: 1, then 2, then 3.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

// A screen with one full-size control carrying `T`, pressed and released
// through the scripted pointer as a finger would.
template <class T>
void ScreenControl(const char* name) {
    // The canvas name is the first part of the path that the pointer calls use, as in
    // "Controls/Play".
    Canvas* canvas = UIBuilder::Canvas("Controls");
    Image* control = UIBuilder::Image(canvas->transform(), name, Color::white(), {400, 200});
    // The component goes on the same object as the image, so a press on the image reaches it.
    control->gameObject()->AddComponent<T>();
}

TEST_F(GeneralManagerTest, PlayButtonStartsOnThePressNotTheRelease) {
    ScreenControl<onButtonPlay>("Play");
    int starts = 0;
    general->OnGameStart.Add([&] { ++starts; });
    // Press holds the pointer down until Release, which lets the test look between the two.
    ASSERT_TRUE(UIDriver::Press("Controls/Play"));
    Frames(1);
    EXPECT_EQ(starts, 1) << "on the press";
    UIDriver::Release();
    // These frames give a start tied to the release time to show up; the count must remain 1.
    Frames(2);
    EXPECT_EQ(starts, 1) << "the release starts nothing more";
    EXPECT_EQ(NbrDePartie::Get(), 1);
}

TEST_F(GeneralManagerTest, InterStepButtonResumesThroughTheExtraBallManager) {
    ScreenControl<onButtonPlayInterStep>("Resume");
    // The ResumeGame hook is still empty here, and the tap must get through without it.
    ASSERT_TRUE(UIDriver::Tap("Controls/Resume"));  // no extra-ball manager: nothing
    Frames(3);
    // Takes the place of the extra-ball manager. The lambda holds the fixture's pointer, which is
    // sound because TearDown resets the hooks while the fixture still exists.
    CoreHooks::ResumeGame = [this] { general->SetState(GameState::Playing); };
    // Pausing first means that Playing below can only come from the press.
    general->SetState(GameState::Paused);
    ASSERT_TRUE(UIDriver::Press("Controls/Resume"));
    Frames(1);
    EXPECT_EQ(general->State(), GameState::Playing) << "on the press";
    UIDriver::Release();
    Frames(1);
}

TEST_F(GeneralManagerTest, TutorialHintGoesAwayWhenPlayBegins) {
    auto* view = GameObject::Create("TutoView")->AddComponent<FakeTutoView>();
    auto* tuto = GameObject::Create("TutoManager")->AddComponent<TutoManager>();
    tuto->StartTuto();
    EXPECT_TRUE(view->shown);
    general->StartGame();
    // No frame is run after StartGame, so the hint has to be taken down within the call itself.
    EXPECT_FALSE(view->shown);
}
