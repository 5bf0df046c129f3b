// The card-choosing view as a player meets it: cards turned by taps (or by
// themselves), contents dealt in order, free cards granted at once, further
// cards through a rewarded video, and the buttons that close it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/UIDriver.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/CardView.h"
#include "game/retention/ChooseRewardView.h"
#include "game/retention/RewardCategoryModel.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
// The number of headless frames in one simulated second, so waits read as time: Frames(kFps / 2)
// runs half a second.
constexpr int kFps = 60;

// The view's three events are recorded in `claims`, `blocks` and `closes`, in the order they fire.
// The tests therefore check what the view told its listeners as well as what it draws.
class CardScreensTest : public UITest {
protected:
    // Tavlor is reset both here and in TearDown because one case changes its settings, and they
    // must not reach the next case.
    void SetUp() override {
        UITest::SetUp();
        Tavlor::Reset();
        Debug::SetLevel(LogLevel::Warning);
        coins.name = "coins";
        coins.rewardType = "Coins";
        coins.rewards = {{.icon = "icon_coin", .text = "100", .intData = 100}, {.icon = "icon_coin", .text = "250", .intData = 250}};
        Canvas* canvas = UIBuilder::Canvas("Cards", 70);
        view = ChooseRewardView::Create(canvas->transform());
        // Each claim is kept as a pair of coin amount and free flag, so {100, true} is 100 coins
        // taken for free and {250, false} is 250 coins through a video.
        view->ClaimReward.Add([this](const ConcreteCardModel& c, bool free) { claims.push_back({c.rewardModel.intData, free}); });
        view->Block.Add([this](bool b) { blocks.push_back(b); });
        view->Close.Add([this] { ++closes; });
    }
    void TearDown() override {
        UITest::TearDown();
        Tavlor::Reset();
    }
    // The rewards alternate by index: Deal(3) gives 100, 250, 100. Each card holds a pointer to
    // the fixture's `coins`, so that category must outlive the cards.
    std::vector<ConcreteCardModel> Deal(int n, CardTypes type = CardTypes::Blue) {
        std::vector<ConcreteCardModel> out;
        for (int i = 0; i < n; ++i)
            out.push_back({.cardType = type, .id = "0_0_" + std::to_string(i), .rewardCategoryModel = &coins,
                           .rewardModel = coins.rewards[static_cast<size_t>(i % 2)], .isClaimed = false});
        return out;
    }
    static std::string Card(int i) { return std::string("Cards/ChooseRewardView/") + ChooseRewardView::kCardsPath + "/Card" + std::to_string(i); }
    static std::string Back(int i) { return Card(i) + "/Rotation/Shake/Back"; }
    static std::string Rv(int i) { return Card(i) + "/Rv"; }
    static std::string Ok() { return std::string("Cards/ChooseRewardView/") + ChooseRewardView::kOkPath; }
    static std::string NoThanks() { return std::string("Cards/ChooseRewardView/") + ChooseRewardView::kNoThanksPath; }
    // A path that finds no object counts as not shown, the same as an object that is inactive or
    // has an inactive parent.
    static bool Shown(const std::string& path) {
        std::string quiet;
        GameObject* g = UIDriver::Find(path, &quiet);
        return g && g->activeInHierarchy();
    }
    CardView* CardAt(int i) { return view->cards[static_cast<size_t>(i)].get(); }
    // Waits up to 3 s for the target to become ready, then runs half a second after the tap for
    // the reaction to play. A failed ASSERT leaves only this helper, and the test goes on.
    void Tap(const std::string& path) {
        std::string why;
        ASSERT_TRUE(UIDriver::WaitUntilReady(path, 3.f, &why)) << why;
        ASSERT_TRUE(UIDriver::Tap(path, &why)) << why;
        Frames(kFps / 2);
    }

    RewardCategoryModel coins;
    ChooseRewardView* view = nullptr;
    std::vector<std::pair<int, bool>> claims;
    std::vector<bool> blocks;
    int closes = 0;
};
}  // namespace

TEST_F(CardScreensTest, TwoCardsOneFreeDealInQueueOrderGrantTheFirstAndOfferAVideoForTheSecond) {
    // The second argument is the number of free cards: one here, so the other card needs a video.
    view->SetCards(Deal(2), 1);
    view->Show(true, false);
    Frames(kFps);
    EXPECT_EQ(view->titleText->text, view->titleTextPlural);
    EXPECT_FALSE(Shown(Ok()));

    // The second card tapped first still reveals the first queued reward.
    Tap(Back(1));
    // Contents are given out when a card turns, not by its place: the card at index 1 was tapped
    // first and gets the queue's first reward, 100.
    EXPECT_EQ(CardAt(1)->concreteCardModel.rewardModel.intData, 100);
    EXPECT_TRUE(CardAt(1)->IsFaceUp());
    EXPECT_EQ(claims, (std::vector<std::pair<int, bool>>{{100, true}}));
    EXPECT_TRUE(Shown(Ok()));
    EXPECT_FALSE(Shown(NoThanks()));
    EXPECT_FALSE(Shown(Rv(1)));

    // The one free grant is used up, so this card reveals 250 and shows its video button, but no
    // second claim is recorded.
    Tap(Back(0));
    EXPECT_EQ(CardAt(0)->concreteCardModel.rewardModel.intData, 250);
    EXPECT_TRUE(Shown(Rv(0)));
    EXPECT_EQ(claims.size(), 1u);

    // No advert: the video button does nothing and nothing stays blocked.
    const size_t blocksBefore = blocks.size();
    std::string why;
    ASSERT_TRUE(UIDriver::Tap(Rv(0), &why)) << why;
    Frames(kFps);
    EXPECT_EQ(blocks.size(), blocksBefore);
    EXPECT_EQ(claims.size(), 1u);
    EXPECT_FALSE(CardAt(0)->rvIconImage->gameObject()->activeSelf());  // the grey veil, no video icon

    Tap(Ok());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(view->WaitForCloseClicked().IsPending());
}

TEST_F(CardScreensTest, NoThanksComesAfterFourSecondsAndOkOnlyOnceEveryCardIsRewardedThroughAVideo) {
    PublisherSettings s;
    s.TestAds = true;
    // A one-second advert ends well within the two seconds of frames run after the video button is
    // tapped.
    s.TestAdSeconds = 1.f;
    Tavlor::SetSettings(s);
    view->showNoThanks = true;
    view->SetCards(Deal(2), 1);
    view->Show(true, false);
    Frames(kFps);
    Tap(Back(0));
    Tap(Back(1));  // the taps took 1 s
    // 1 s of taps plus 2.8 s makes 3.8 s, just short of the four seconds. The next half second
    // passes the mark at 4.3 s.
    Frames(static_cast<int>(2.8f * kFps));
    EXPECT_FALSE(Shown(NoThanks()));
    Frames(kFps / 2);
    EXPECT_TRUE(Shown(NoThanks()));
    // One card is still waiting for its video, so OK stays away even though both are face up.
    EXPECT_FALSE(Shown(Ok()));

    // The video: the view blocks while it plays, grants the card, unblocks, and brings OK.
    ASSERT_TRUE(Shown(Rv(1)));
    Frames(kFps);  // the loaded notification lifts the veil
    EXPECT_TRUE(CardAt(1)->rvIconImage->gameObject()->activeSelf());
    Tap(Rv(1));
    // Tap runs only half a second, so the one-second advert is still playing and the latest block
    // event is true.
    EXPECT_TRUE(blocks.back());
    Frames(2 * kFps);
    EXPECT_EQ(claims, (std::vector<std::pair<int, bool>>{{100, true}, {250, false}}));
    EXPECT_FALSE(blocks.back());
    EXPECT_TRUE(Shown(Ok()));
    EXPECT_FALSE(Shown(NoThanks()));
    EXPECT_FALSE(Shown(Rv(1)));
}

TEST_F(CardScreensTest, ASingleCardTakesTheSingularTitleAndTheTutorialHand) {
    view->showTutorial = true;
    view->SetCards(Deal(1, CardTypes::Gold), 1);
    view->Show(true, false);
    Frames(kFps);
    EXPECT_EQ(view->titleText->text, view->titleTextSingular);
    EXPECT_NE(view->titleTextSingular, view->titleTextPlural);
    EXPECT_TRUE(CardAt(0)->tutorialTransform->activeSelf());
    EXPECT_FALSE(view->showTutorial);  // once
    // Turning the card removes the hand, and as the one free card it is granted at once.
    Tap(Back(0));
    EXPECT_FALSE(CardAt(0)->tutorialTransform->activeSelf());
    EXPECT_EQ(claims.size(), 1u);
}

TEST_F(CardScreensTest, InstantShowTurnsEveryCardWithGrowingWaits) {
    view->SetCards(Deal(3), 0);
    view->Show(true, true);
    // -1 marks a card that has not turned yet, so the callback keeps the first moment it sees each
    // flip.
    std::vector<float> turned(3, -1.f);
    const float start = Time::time();
    // Stops when the third card turns, or after 600 frames. If that card never turned, its entry
    // would still be -1 and the checks on the gaps would fail.
    Engine::RunHeadlessUntil(
        [&] {
            for (int i = 0; i < 3; ++i)
                if (turned[static_cast<size_t>(i)] < 0.f && CardAt(i)->GetBool(CardView::kFlipParameter))
                    turned[static_cast<size_t>(i)] = Time::time() - start;
            return turned[2] >= 0.f;
        },
        10 * kFps);
    // After the view's show animation: at once, 1.5 s later, then 3 s later.
    EXPECT_NEAR(turned[1] - turned[0], 1.5f, 0.05f);
    // The tolerance of 0.05 s is three frames at 60 per second.
    EXPECT_NEAR(turned[2] - turned[1], 3.f, 0.05f);
    EXPECT_TRUE(claims.empty());  // no free card
    Frames(kFps);
    EXPECT_FALSE(blocks.back());
}
