// The rewarded extra-ball offers on the real game with test adverts, pressed
// through the UI driver: the start-of-level offer from level 3 only, its
// rolling number and its grant to the first cup; the between-steps offer
// with its pause, caps, reward, play button and the resume control left
// after a skipped video; a video whose scene went before it ended. Also the
// roll's rounding and the data file's checks.
#include "tests/game/ui/GameView.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "game/core/LevelRunFeedback.h"
#include "game/core/Progression.h"
#include "game/publishing/Tavlor.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/OffersConfig.h"
#include "game/ui/RVAddMoreBallsManager.h"
#include "game/ui/RVAddMoreBallsView.h"
#include "game/ui/TutoView.h"

namespace {
using namespace game_view;

// The harness is static, so the helpers and the lambdas passed to RunUntil reach it without
// capturing anything. TearDown therefore has to shut it down after each test, and it also replaces
// the offers path so that a file chosen by one test is not read by the next.
struct OffersTest : ::testing::Test {
    void TearDown() override {
        h.Shutdown();
        OffersConfig::SetPath("");
    }
    // The game at `level` with test adverts of `seconds`, its menu up and the first balls landed.
    bool BootAt(int level, float seconds = 0.5f, std::function<void()> before = nullptr) {
        // Everything is captured by value, so the setup does not depend on BootAt's arguments
        // staying alive. The seeded source makes the rolled numbers repeatable, and `before` comes
        // last so that a test can override any of it.
        return Boot(h, 5, [=] {
            Progression::SetLevel(level);
            PublisherSettings s;
            s.TestAds = true;
            s.TestAdSeconds = seconds;
            Tavlor::SetSettings(s);
            RVAddMoreBallsManager::Source().Seed(11);
            if (before) before();
        }) && h.RunUntil([this] { return h.Game()->m_CurrentStep == 0 && UIDriver::IsReady(MainMenuView::kPlayPath); }, 10.f);
    }
    static RVAddMoreBallsManager* Offers() { return RVAddMoreBallsManager::Instance(); }
    static RVAddMoreBallsView* View() { return RVAddMoreBallsView::Instance(); }
    static bool Paused() { return h.General()->State() == GameState::Paused; }
    // Waits up to three seconds for the control before tapping it. A failure is recorded here with
    // its reason and also returned, so the caller can stop with ASSERT_TRUE.
    bool Tap(const char* path) {
        std::string why;
        bool ok = UIDriver::WaitUntilReady(path, 3.f, &why) && UIDriver::Tap(path, &why);
        EXPECT_TRUE(ok) << why;
        h.Frames(3);  // pressed and released
        return ok;
    }
    // Plays the first step and waits for the second to begin (Paused with the offer up).
    bool ToSecondStep() {
        if (!h.PlayAndPourAt(AimX(h))) return false;
        return h.RunUntil([] { return h.Game()->m_CurrentStep >= 1; }, 60.f);
    }
    void WaitForAdverts() {
        // Both conditions are needed, because one advert can end while another still waits its
        // turn. The result is not returned, so a timeout shows up in the checks that follow.
        h.RunUntil([] { return !Tavlor::IsShowingTestAdvert() && Tavlor::WaitingTestAdverts() == 0; }, 15.f);
    }
    static inline LevelHarness h;
};

TEST(OffersRollTest, RoundsHalvesToEvenAndStaysInItsRange) {
    struct Case {
        float v;
        int rounded;
    };
    // Halves go to the even neighbour, unlike std::round, which would make 2.5 into 3 and 0.5 into
    // 1.
    for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{2.4f, 2}, Case{2.6f, 3}, Case{4.f, 4}, Case{0.5f, 0}})
        EXPECT_EQ(RVAddMoreBallsManager::RoundHalfToEven(c.v), c.rounded) << c.v;
    // t = 1 - cos(u pi / 2): u = 2/3 gives t = 0.5 on (2, 3), so 2.5 and 2.
    EXPECT_EQ(RVAddMoreBallsManager::Roll({2.f, 3.f}, 0.f), 2);
    EXPECT_EQ(RVAddMoreBallsManager::Roll({2.f, 3.f}, 1.f), 3);
    EXPECT_EQ(RVAddMoreBallsManager::Roll({3.f, 4.f}, 2.f / 3.f), 4) << "3.5 rounds up to the even 4";
    // A hair to either side of u = 2/3 puts the value just above or just below 2.5, so these two
    // results do not hang on the tie rule.
    EXPECT_EQ(RVAddMoreBallsManager::Roll({2.f, 3.f}, 2.f / 3.f + 1e-4f), 3);
    EXPECT_EQ(RVAddMoreBallsManager::Roll({2.f, 3.f}, 2.f / 3.f - 1e-4f), 2);
    // On a seeded source: always inside the range, low values more likely.
    RandomGenerator source(7);
    int low = 0, high = 0;
    for (int i = 0; i < 2000; ++i) {
        const int v = RVAddMoreBallsManager::Roll({3.f, 8.f}, source.Value());
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 8);
        (v <= 5 ? low : high) += 1;
    }
    // The low half, 3 to 5, covers values up to 5.5, which is t = 0.5 on this range and so u =
    // 2/3. About 1333 of the 2000 draws should therefore be low, far enough from an even split for
    // a plain comparison.
    EXPECT_GT(low, high) << "the ease-in favours the low end";
}

TEST(OffersConfigTest, ABadFileNamesItsFieldAndTheShippedOneLoads) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text breaks one rule: a missing key, a fraction, a zero, a min above its max, a number
    // in place of the list, a string in place of a number, and an unknown key. The expected text
    // is only searched for within the message, so some cases give just the field's name.
    for (const Case c : {
             Case{R"({"m_NbrBallsAddedMinMax": [3, 8]})", "m_NbrBallsMultiplicatorMinMax is missing"},
             Case{R"({"m_NbrBallsAddedMinMax": [3.5, 8], "m_NbrBallsMultiplicatorMinMax": [2, 4]})",
                  "m_NbrBallsAddedMinMax[0] must be a whole number"},
             Case{R"({"m_NbrBallsAddedMinMax": [0, 8], "m_NbrBallsMultiplicatorMinMax": [2, 4]})", "m_NbrBallsAddedMinMax[0]"},
             Case{R"({"m_NbrBallsAddedMinMax": [9, 8], "m_NbrBallsMultiplicatorMinMax": [2, 4]})",
                  "m_NbrBallsAddedMinMax must not have its min (9) above its max (8)"},
             Case{R"({"m_NbrBallsAddedMinMax": 5, "m_NbrBallsMultiplicatorMinMax": [2, 4]})",
                  "m_NbrBallsAddedMinMax must be a list of two whole numbers"},
             Case{R"({"m_NbrBallsAddedMinMax": [3, 8], "m_NbrBallsMultiplicatorMinMax": [2, "4"]})",
                  "m_NbrBallsMultiplicatorMinMax[1]"},
             Case{R"({"m_NbrBallsAddedMinMax": [3, 8], "m_NbrBallsMultiplicatorMinMax": [2, 4], "x": 1})", "x is not a key"},
         }) {
        try {
            OffersConfig::LoadFromText(c.text, "offers.json");
            // Reached only when the loader did not throw, so a file that is wrongly accepted is
            // reported and the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            // The name passed beside the text has to come back in the message, so that a reader
            // knows which file to mend.
            EXPECT_NE(std::string(e.what()).find("offers.json"), std::string::npos) << e.what();
        }
    }
    // A shipped file that broke a rule would throw here and fail the test.
    auto shipped = OffersConfig::Load(Assets::Path("offers.json"));
    EXPECT_LE(1.f, shipped->m_NbrBallsAddedMinMax.x);
    EXPECT_LE(shipped->m_NbrBallsAddedMinMax.x, shipped->m_NbrBallsAddedMinMax.y);
}

TEST_F(OffersTest, TheStartOfLevelOfferShowsFromLevel3AndGrantsItsRollToTheFirstCupOnce) {
    for (int level : {2, 3}) {
        ASSERT_TRUE(BootAt(level));
        // Long enough for the button to come up and for its number to stop rolling, so that the
        // text can be compared with the rolled value below.
        h.RunSeconds(1.5f);
        EXPECT_EQ(UIDriver::IsReady(RVAddMoreBallsView::kStartOfferPath), level >= 3) << "level " << level;
        EXPECT_EQ(TutoView::Instance()->m_Visible, level < 3) << "the hint shows in the offer's place";
        if (level < 3) continue;
        RVAddMoreBallsManager* offers = Offers();
        const int rolled = offers->m_NbrBallsAdded;
        EXPECT_GE(rolled, static_cast<int>(offers->m_NbrBallsAddedMinMax.x));
        EXPECT_LE(rolled, static_cast<int>(offers->m_NbrBallsAddedMinMax.y));
        EXPECT_EQ(View()->m_TextNbrBalls->text, "+" + std::to_string(rolled)) << "settled on the rolled value";
        BallBucket* cup = h.Cup(0);
        // The count is taken before the tap, because the grant is checked as a difference.
        const int before = cup->NbBallInsideBuffer;
        ASSERT_TRUE(Tap(RVAddMoreBallsView::kStartOfferPath));
        EXPECT_FALSE(UIDriver::IsReady(RVAddMoreBallsView::kStartOfferPath)) << "the button goes as it is pressed";
        EXPECT_TRUE(Tavlor::IsShowingTestAdvert());
        WaitForAdverts();
        // This has to be checked as soon as the advert is over: 0.6 s later the balls are in and
        // the player may move again.
        EXPECT_FALSE(h.Player()->m_CanMove) << "no pour until the balls are in";
        h.RunSeconds(0.6f);
        EXPECT_EQ(cup->NbBallInsideBuffer, before + rolled);
        EXPECT_TRUE(h.Player()->m_CanMove);
        // A second grant would have three more seconds to arrive and would raise the count to
        // before + 2 * rolled.
        h.RunSeconds(3.f);
        EXPECT_EQ(cup->NbBallInsideBuffer, before + rolled) << "granted exactly once";
        ASSERT_TRUE(h.PlayAndPourAt(0.f)) << "and the level starts with them";
    }
}

TEST_F(OffersTest, TheRollingNumberCountsThroughTheRangeThenSettles) {
    // A small range of its own makes the whole sequence of numbers predictable. The path is set
    // before booting, so the game starts with this file.
    const std::string path = std::string(CUPFALL_TEST_OUTPUT) + "/offers-3-5.json";
    std::filesystem::create_directories(CUPFALL_TEST_OUTPUT);
    std::ofstream(path) << R"({"m_NbrBallsAddedMinMax": [3, 5], "m_NbrBallsMultiplicatorMinMax": [3, 5]})";
    OffersConfig::SetPath(path);
    std::vector<LevelHaptic> haptics;
    ASSERT_TRUE(BootAt(3, 0.5f, [&haptics] {
        LevelRunFeedback::HapticPlayer = [&haptics](LevelHaptic hp) { haptics.push_back(hp); };
    }));
    // The menu's offer began on the first frame; watch the between-steps one from its start.
    ASSERT_TRUE(Tap(RVAddMoreBallsView::kStartOfferPath));
    WaitForAdverts();
    // Lets the granted balls arrive, so the first offer is finished before another is started by
    // hand.
    h.RunSeconds(0.6f);
    for (const bool interStep : {false, true}) {
        // The haptics of earlier offers are dropped, so the counts below cover this roll alone.
        haptics.clear();
        if (interStep) {
            // The between-steps offer belongs to a paused game, so that state is set by hand
            // before it is shown.
            h.General()->SetState(GameState::Paused);
            Offers()->ShowInterStep();
        } else {
            Offers()->ShowBeginingAddMoreBalls();
        }
        Text* text = interStep ? View()->m_TextMult : View()->m_TextNbrBalls;
        std::vector<std::string> shown;
        auto rolling = [&] { return interStep ? View()->IsInterStepRolling() : View()->IsStartRolling(); };
        // The text is looked at again and again while the game runs, and noted only when it
        // differs from the last one noted. A number that stays for several frames is thus listed
        // once. The start offer's text counts only while its button is active.
        h.RunUntil([&] {
            if (View()->m_Button->gameObject()->activeSelf() || interStep)
                if (!text->text.empty() && (shown.empty() || shown.back() != text->text)) shown.push_back(text->text);
            return !rolling();
        }, 5.f);
        const int ticks = interStep ? RVAddMoreBallsView::kInterStepTicks : RVAddMoreBallsView::kStartTicks;
        const char* suffix = interStep ? "X" : "";
        const char* prefix = interStep ? "" : "+";
        std::vector<std::string> expected;
        // The ticks walk through the range and start over: 3, 4, 5, 3, 4 and so on, as \"+3\" at
        // the start of a level and \"3X\" between steps.
        for (int i = 0; i < ticks; ++i) expected.push_back(prefix + std::to_string(3 + i % 3) + suffix);
        const int value = interStep ? Offers()->m_Multiplicator : Offers()->m_NbrBallsAdded;
        const std::string last = prefix + std::to_string(value) + suffix;
        // When the last tick already shows the rolled value, settling changes nothing on screen
        // and adds no entry. If the ticks ended on 5 and the roll is 5, the list stops there; with
        // a roll of 4 one more text follows.
        if (expected.back() != last) expected.push_back(last);
        // The text may still hold the last offer's value on the first frame.
        if (shown.size() > expected.size()) shown.erase(shown.begin());
        EXPECT_EQ(shown, expected) << (interStep ? "between steps" : "start of level");
        EXPECT_EQ(text->text, last);
        // Each tick gives one soft haptic, and the whole roll gives a single medium one.
        EXPECT_EQ(std::count(haptics.begin(), haptics.end(), LevelHaptic::Soft), ticks);
        EXPECT_EQ(std::count(haptics.begin(), haptics.end(), LevelHaptic::Medium), 1);
    }
}

// Each round boots a new game at level 1, reaches the second step and leaves the pause in a
// different way. Whichever way it was, the level must then be playable to its next step or its
// end.
TEST_F(OffersTest, BetweenStepsTheGamePausesAndGoesOnByVideoPlayOrTheResumeControl) {
    enum class Answer { Video, Play, SkipThenResume };
    for (const Answer answer : {Answer::Video, Answer::Play, Answer::SkipThenResume}) {
        ASSERT_TRUE(BootAt(1, 0.5f));
        h.RunSeconds(1.5f);
        EXPECT_FALSE(UIDriver::IsReady(RVAddMoreBallsView::kInterStepPath)) << "the first step has none";
        ASSERT_TRUE(ToSecondStep());
        EXPECT_TRUE(Paused()) << "the second step begins Paused";
        BallBucket* cup = h.HeldCup();
        ASSERT_NE(cup, nullptr);
        // Read while the game is paused, before any answer, so that all three outcomes can be
        // compared with it.
        const int balls = cup->NbBallInsideBuffer;
        h.RunSeconds(0.5f);
        EXPECT_FALSE(UIDriver::IsReady(RVAddMoreBallsView::kPlayPath)) << "the buttons wait a second";
        const int factor = Offers()->m_Multiplicator;
        switch (answer) {
            case Answer::Video:
                ASSERT_TRUE(Tap(RVAddMoreBallsView::kInterStepPath));
                EXPECT_FALSE(UIDriver::IsReady(RVAddMoreBallsView::kPlayPath)) << "both buttons go at once";
                WaitForAdverts();
                EXPECT_FALSE(Paused());
                h.RunSeconds(0.6f);
                // The reward multiplies what the cup holds and does not add to it: 10 balls with a
                // factor of 3 become 30.
                EXPECT_EQ(cup->NbBallInsideBuffer, balls * factor) << balls << " balls x" << factor;
                break;
            case Answer::Play:
                ASSERT_TRUE(Tap(RVAddMoreBallsView::kPlayPath));
                EXPECT_FALSE(Paused());
                // Waits longer than the 0.6 s in which the video's reward arrives, so a reward
                // given for merely playing on would be seen.
                h.RunSeconds(1.f);
                EXPECT_EQ(cup->NbBallInsideBuffer, balls);
                break;
            case Answer::SkipThenResume: {
                // Only the advert's length changes in the copied settings. Ten seconds keep it
                // from ending by itself before the skip button is tapped.
                PublisherSettings longer = Tavlor::Settings();
                longer.TestAdSeconds = 10.f;
                Tavlor::SetSettings(longer);
                ASSERT_TRUE(Tap(RVAddMoreBallsView::kInterStepPath));
                h.Frames(2);
                ASSERT_TRUE(Tap("TestAdvert/Panel/Skip"));
                // Three seconds pass without input, to show that neither the pause ends nor a
                // reward comes by itself.
                h.RunSeconds(3.f);
                EXPECT_TRUE(Paused()) << "a skipped video leaves the game Paused";
                EXPECT_EQ(cup->NbBallInsideBuffer, balls);
                ASSERT_TRUE(Tap(RVAddMoreBallsView::kResumePath)) << "with the resume control shown";
                EXPECT_FALSE(Paused());
                h.Frames(2);
                EXPECT_FALSE(UIDriver::IsReady(RVAddMoreBallsView::kResumePath));
                break;
            }
        }
        EXPECT_TRUE(h.Playing());
        // The player pours on.
        ASSERT_TRUE(h.RunUntil([] { return h.Player()->m_CanMove; }, 3.f));
        const int step = h.Game()->m_CurrentStep;
        h.PourAt(AimX(h));
        // A pour can lead to the next step or decide the level, and any of these shows that play
        // went on.
        EXPECT_TRUE(h.RunUntil([step] { return h.Game()->m_CurrentStep > step || h.General()->State() == GameState::Win ||
                                               h.General()->State() == GameState::Lose; }, 60.f));
        h.Shutdown();
    }
}

TEST_F(OffersTest, TheBetweenStepsOfferIsCappedByTheBallsInTheCup) {
    ASSERT_TRUE(BootAt(1, 0.5f));
    ASSERT_TRUE(ToSecondStep());
    // Answers the real offer first, so the manager can then be questioned by hand with chosen ball
    // counts.
    ASSERT_TRUE(Tap(RVAddMoreBallsView::kPlayPath));
    RVAddMoreBallsManager* offers = Offers();
    // With both ends at 4 the roll is 4 each time, so any smaller factor comes from the cap.
    offers->m_NbrBallsMultiplicatorMinMax = {4.f, 4.f};
    struct Case {
        int balls;
        bool offered;
        int factor;
    };
    // The counts sit on both sides of each limit. Up to 100 balls the rolled 4 stands, from 101 to
    // 500 it is cut to 3, from 501 to 999 to 2, and at 1000 or with an empty cup there is no
    // offer. The products stay under 2000: 999 x 2 is 1998.
    for (const Case c : {Case{1000, false, 0}, Case{999, true, 2}, Case{501, true, 2}, Case{500, true, 3}, Case{101, true, 3},
                         Case{100, true, 4}, Case{0, false, 0}}) {
        h.HeldCup()->NbBallInsideBuffer = c.balls;
        EXPECT_EQ(offers->CanShowInterStep(), c.offered) << c.balls << " balls";
        if (!c.offered) continue;
        offers->ShowInterStep();
        EXPECT_EQ(offers->m_Multiplicator, c.factor) << c.balls << " balls";
    }
}

TEST_F(OffersTest, TheDrawerHidesTheOfferForAWhileAndStartingTheLevelClearsIt) {
    ASSERT_TRUE(BootAt(3));
    RVAddMoreBallsView* view = View();
    GameObject* button = view->m_Button->gameObject();
    // A drawer opened before the button came up keeps it away until it closes.
    view->TemporaryHide(true);
    h.RunSeconds(1.5f);
    EXPECT_FALSE(button->activeSelf());
    view->TemporaryHide(false);
    EXPECT_TRUE(button->activeSelf());
    ASSERT_NE(Offers()->m_FxOfferCreated.get(), nullptr) << "the offer's effect is at the cup";
    // Two drawers over one another, then all closed.
    view->TemporaryHide(true);
    view->TemporaryHide(true);
    EXPECT_FALSE(button->activeSelf());
    // Hides are not counted: one call with false brings the button back after two with true.
    view->TemporaryHide(false);
    EXPECT_TRUE(button->activeSelf());
    // Play: the button and the effect go, and a drawer closing later brings nothing back.
    ASSERT_TRUE(h.PressPlay());
    h.Release();
    h.Frames(2);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(Offers()->m_FxOfferCreated.get(), nullptr);
    // After play has begun, a drawer that opens and closes must not revive the offer.
    view->TemporaryHide(true);
    view->TemporaryHide(false);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(OffersTest, AVideoQueuedBehindAnInterstitialGrantsOnceAndEachCallbackRunsOnce) {
    ASSERT_TRUE(BootAt(3, 0.5f));
    h.RunSeconds(1.5f);
    const int before = h.Cup(0)->NbBallInsideBuffer;
    int interstitials = 0;
    // The video is up...
    ASSERT_TRUE(UIDriver::Tap(RVAddMoreBallsView::kStartOfferPath));
    h.Frames(3);
    ASSERT_TRUE(Tavlor::IsShowingTestAdvert());
    // ...and another comes while the video is up: it waits its turn.
    Tavlor::ShowInterstitial([&interstitials] { ++interstitials; }, true, "InGameFS");
    // The video that is up is not counted among the waiting ones, so the 1 is the interstitial.
    EXPECT_EQ(Tavlor::WaitingTestAdverts(), 1);
    WaitForAdverts();
    // Two more seconds give a repeated callback or a late second grant time to show.
    h.RunSeconds(2.f);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(h.Cup(0)->NbBallInsideBuffer, before + Offers()->m_NbrBallsAdded) << "granted once";
}

TEST_F(OffersTest, AVideoWhoseSceneWentBeforeItEndedGrantsNothing) {
    // A two-second advert is still running when the scene is loaded again, which is the situation
    // under test.
    ASSERT_TRUE(BootAt(3, 2.f));
    h.RunSeconds(1.5f);
    ASSERT_TRUE(Tap(RVAddMoreBallsView::kStartOfferPath));
    const int loads = SceneManager::LoadCount();
    SceneManager::LoadScene(GameScenes::GameScene);
    // While scenes change there may be no game object, so it is checked before its step is read.
    // The higher load count makes sure that the step belongs to the new scene.
    ASSERT_TRUE(h.RunUntil([loads] { return SceneManager::LoadCount() > loads && h.Game() && h.Game()->m_CurrentStep == 0; }, 10.f));
    // The cup is looked up again, since this must be the new scene's cup and not the one the video
    // was watched for.
    const int before = h.Cup(0)->NbBallInsideBuffer;
    WaitForAdverts();
    h.RunSeconds(1.f);
    EXPECT_EQ(h.Cup(0)->NbBallInsideBuffer, before) << "the old scene's reward is dropped";
    // The late video must not start or pause the new scene either, so it is still in its menu.
    EXPECT_EQ(h.General()->State(), GameState::Menu);
}

}  // namespace
