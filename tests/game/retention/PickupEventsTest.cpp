// Pickup events on the real store with the settable clock: the timeline at
// menu entries, catching in play, completing with the reward card through
// the screen, and the stored state that cannot be trusted.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UiTheme.h"
#include "game/config/Assets.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/UiThemeFile.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/AbstractCollectibleHandler.h"
#include "game/retention/ChooseRewardView.h"
#include "game/retention/CollectibleController.h"
#include "game/retention/CollectibleView.h"
#include "game/retention/PickupEventsChooseRewardScreen.h"
#include "game/retention/PickupEventsController.h"
#include "game/retention/PickupEventsMainMenuScreen.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopManager.h"
#include "tests/engine/prefs/InterruptedWrites.h"

namespace {
constexpr int64_t kT0 = 1740819600;  // 2025-03-01 09:00 UTC
constexpr int64_t kHour = 3600;
using K = PickupEventsPersistenceController;

// Collects with any collider on an object named "Ball" (the level run's
// handler asks for the ball component).
class NamedBallHandler : public AbstractCollectibleHandler {
public:
    bool IsPickupCollectedWithCollision(Collider2D* c) override { return c && c->gameObject()->name() == "Ball"; }
    void DoHaptics() override { ++haptics; }
    int haptics = 0;
};

// The members are public because the timeline's lambdas reach them through a PickupEventsTest&,
// which protected access would not allow from the derived class that TEST_F makes.
class PickupEventsTest : public ::testing::Test {
public:
    // The store and the clock are set before the managers and the controller are created, so these
    // start from an empty store at kT0. The timeline test also calls this by hand for each of its
    // cases.
    void SetUp() override {
        Engine::Reset();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
        char tmpl[] = "/tmp/cupfall-pickup-XXXXXX";
        // mkdtemp() replaces the six X in place, so the template has to be a writable array and
        // not a pointer to a string literal.
        dir = mkdtemp(tmpl);
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        std::string error;
        // TearDown() does not clear the theme or the catalogue, so they are loaded only when
        // missing. It does clear the event settings, which is why those load every time.
        if (UiTheme::Global().types().empty()) UiThemeFile::LoadShipped(error);
        if (!ShopCatalogue::Current()) {
            ASSERT_TRUE(ShopCatalogue::Load(Assets::Path("skins.json"), error)) << error;
        }
        ASSERT_TRUE(PickupEventsSettingsModel::Load(Assets::Path("retention/pickup_events.json"), error)) << error;
        DeviceClock::SetRunning(kT0);
        Debug::SetLevel(LogLevel::Debug);
        GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
        GameObject::Create("ShopManager")->AddComponent<ShopManager>();
        ASSERT_NE(ShopManager::Instance()->GetItem("ball_candy"), nullptr);
        controller = PickupEventsController::Create();
        handler = GameObject::Create("Handler")->AddComponent<NamedBallHandler>();
        CollectibleController::Instance()->collectibleHandler = handler;
        Engine::RunHeadless(1);
        controller->SetIsEnabled(true);
        ASSERT_TRUE(controller->IsEnabled());
    }
    void TearDown() override {
        // A test that stopped early may have left an interruption armed; -1 lifts it before the
        // store is emptied and closed.
        PlayerPrefs::InterruptAfterWrites(-1);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
        DeviceClock::UseSystemClock();
        PickupEventsSettingsModel::Clear();
        Debug::SetLevel(LogLevel::Warning);
    }
    // Leaves the menu (play) and comes back to it.
    void Enter() {
        controller->OnExitMainMenu();
        controller->OnEnterMainMenu();
        Engine::RunHeadless(1);
    }
    int Stored(const char* key) { return controller->persistenceController.GetInt(key, 0); }
    // A missing start reads as -1, so it cannot pass for a stored time such as kT0.
    long long Start() { return controller->persistenceController.GetLong(K::EventStartTimestamp, -1); }
    std::string Countdown() { return controller->mainMenuScreen->countdownText->text; }
    bool MenuPanelShown() { return controller->mainMenuScreen->IsShown(); }
    // Counts the log line of one event, such as TrackCustomEvent "EventStart"
    // properties={"EventNumber":2}. The closing brace keeps number 1 from also matching 10.
    static int Sent(const LogCapture& log, const char* event, int number) {
        return log.Count(std::string("TrackCustomEvent \"") + event + "\" properties={\"EventNumber\":" + std::to_string(number) + "}");
    }
    // A failed ASSERT here leaves only this helper, and the test that called it runs on. The 40
    // frames after the tap let the screen react before the caller checks anything.
    void Tap(const std::string& path) {
        std::string why;
        ASSERT_TRUE(UIDriver::WaitUntilReady(path, 6.f, &why)) << why;
        ASSERT_TRUE(UIDriver::Tap(path, &why)) << why;
        Engine::RunHeadless(40);
    }
    // A collectible of the level, activated as at a level load.
    CollectibleView* PlaceOne() {
        // With one copy placed, the random pick below has a single candidate; the caller still
        // checks it for null.
        Instantiate(CollectibleView::Template(), Vector3(0, 0, 0));
        Engine::RunHeadless(1);
        CollectibleController::Instance()->OnLevelLoaded(4);
        return CollectibleController::Instance()->GetRandomCollectible();
    }
    // Tests hand this collider straight to OnCollectibleTriggerEnter(), so its position does not
    // matter and only its name decides whether it collects.
    Collider2D* Toucher(const char* name) {
        GameObject* g = GameObject::Create(name);
        return g->AddComponent<CircleCollider2D>(0.5f);
    }

    std::string dir;
    PickupEventsController* controller = nullptr;
    NamedBallHandler* handler = nullptr;
};
}  // namespace

TEST_F(PickupEventsTest, TheTimelineAtMenuEntries) {
    struct Case {
        const char* name;
        std::function<void(PickupEventsTest&)> before;  // after the first entry at kT0, before the checked one
        int eventIndex;
        long long startFromT0;  // the stored start after the checked entry, from kT0
        bool panelShown;
        // Numbers in the log run one ahead of the stored index: the event with index 1 is logged
        // as number 2.
        int started2, failed1;  // "EventStart" #2 and "EventFailed" #1 sent at the checked entry
        const char* logged;     // a line of the checked entry, or null
    };
    // An event lasts 24 hours, and a missed one puts the next start 23 hours after the last menu
    // entry made during it. In the first case that entry is at kT0, so the next start, at 23h, has
    // passed by 25h and event 2 begins at the checked entry.
    const Case cases[] = {
        {"ran out while closed, the next start passed", [](PickupEventsTest&) { DeviceClock::Advance(25 * kHour); },
         1, 25 * kHour, true, 1, 1, nullptr},
        {"ran out while closed, the next start ahead",
         [](PickupEventsTest& t) {
             DeviceClock::Advance(23 * kHour + 59 * 60);
             t.Enter();  // the last entry during the event
             // The clock now stands at 24h 1m, past the end of the event. Counted from the entry
             // at 23h 59m, the next start is at 46h 59m, which is 22h 58m or 82680 seconds ahead,
             // so the panel stays hidden.
             DeviceClock::Advance(2 * 60);
         },
         1, 23 * kHour + 59 * 60 + 23 * kHour, false, 0, 1, "Event has not yet started (82680s remaining)"},
        {"the first entry after a scheduled start",
         [](PickupEventsTest& t) {
             DeviceClock::Advance(23 * kHour + 59 * 60);
             t.Enter();
             // The entry after this step, at 24h 1m, already reports the failure, which is why the
             // checked entry is expected to send none.
             DeviceClock::Advance(2 * 60);
             t.Enter();  // before the start: nothing
             // The checked entry comes at 24h 1m + 25h = 49h 1m, after the planned start at 46h
             // 59m. The stored start moves to the entry itself, so the player still gets the full
             // duration.
             DeviceClock::Advance(25 * kHour);
         },
         1, 23 * kHour + 61 * 60 + 25 * kHour, true, 1, 0,
         "User visiting this event for the first time; rewinding event duration"},
        {"the clock moved back a day", [](PickupEventsTest&) { DeviceClock::Advance(-24 * kHour); },
         0, -24 * kHour, true, 0, 0, "the clock moved back; the event restarts now"},
        {"the clock moved back a month", [](PickupEventsTest&) { DeviceClock::Advance(-30 * 24 * kHour); },
         0, -30 * 24 * kHour, true, 0, 0, "the clock moved back; the event restarts now"},
        {"a garbage start",
         [](PickupEventsTest& t) { t.controller->persistenceController.SetString(K::EventStartTimestamp, "garbage"); },
         0, 0, true, 0, 0, "\"Ostrel_PickupEvents_eventStartTimestamp\" holds \"garbage\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp() has already run once for the test, so each case first tears down and then builds
        // afresh; Google Test tears down the last one.
        TearDown();
        SetUp();
        // A count other than 0 is needed to tell a kept count from one that a new event cleared.
        controller->persistenceController.SetInt(K::CollectibleCount, 2);
        Enter();
        c.before(*this);
        // The capture starts after the case's own steps, so events sent by entries inside before()
        // are not counted.
        LogCapture log;
        Enter();
        EXPECT_EQ(Stored(K::EventIndex), c.eventIndex);
        EXPECT_EQ(Start() - kT0, c.startFromT0);
        EXPECT_EQ(MenuPanelShown(), c.panelShown);
        EXPECT_EQ(Sent(log, "EventStart", 2), c.started2);
        EXPECT_EQ(Sent(log, "EventFailed", 1), c.failed1);
        EXPECT_EQ(Sent(log, "EventCompleted", 1), 0) << "no reward follows";
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // The count is the event's own: kept unless a new event began.
        EXPECT_EQ(Stored(K::CollectibleCount), c.eventIndex == 0 ? 2 : 0);
        // A bad value is reported once.
        LogCapture again;
        // The checked entry has replaced the bad start with a usable one, so a further entry has
        // nothing left to report.
        Enter();
        EXPECT_FALSE(again.Contains(LogLevel::Error, "holds"));
    }
}

TEST_F(PickupEventsTest, AFreshInstallStartsNowWithOneEventStartAndCountsDownInWholeSeconds) {
    LogCapture log;
    Enter();
    EXPECT_EQ(Sent(log, "EventStart", 1), 1);
    EXPECT_EQ(Start(), kT0);
    EXPECT_TRUE(MenuPanelShown());
    EXPECT_EQ(Countdown(), "24h 0m 0s");
    Engine::RunHeadless(60);
    EXPECT_EQ(Countdown(), "23h 59m 59s");
    // Whole seconds: an hour and a minute left reads as such, and the count stops at zero.
    controller->mainMenuScreen->SetCountdown(3660);
    EXPECT_EQ(Countdown(), "1h 1m 0s");
    // 200 frames are a little over three seconds, well beyond the 1.5 left, so a count that ran on
    // past zero would show here.
    controller->mainMenuScreen->SetCountdown(1.5);
    Engine::RunHeadless(200);
    EXPECT_EQ(Countdown(), "0h 0m 0s");
}

TEST_F(PickupEventsTest, CatchingOnlyByABallAndTheLastCatchOnlyFillsTheBar) {
    Enter();
    const int required = controller->CollectiblesRequired();
    // One short of the goal, so that a single catch fills the count.
    controller->persistenceController.SetInt(K::CollectibleCount, required - 1);
    controller->OnExitMainMenu();  // play
    CollectibleView* view = PlaceOne();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isEnabled);
    controller->OnCollectibleTriggerEnter(view, Toucher("Pin"));
    EXPECT_TRUE(view->isEnabled) << "a touch by anything but a ball is ignored";
    EXPECT_EQ(Stored(K::CollectibleCount), required - 1);
    LogCapture log;
    controller->OnCollectibleTriggerEnter(view, Toucher("Ball"));
    EXPECT_FALSE(view->isEnabled);
    EXPECT_EQ(handler->haptics, 1);
    EXPECT_EQ(Stored(K::CollectibleCount), required);
    Engine::RunHeadless(120);
    EXPECT_FALSE(controller->chooseRewardScreen->gameObject()->activeSelf()) << "completion waits for the menu";
    EXPECT_EQ(Sent(log, "EventCompleted", 1), 0);
}

TEST_F(PickupEventsTest, CompletingGrantsTheCardAndSchedulesTheNextEvent) {
    Enter();
    ShopManager* shop = ShopManager::Instance();
    shop->UnlockItem(shop->GetItem("ball_candy"));  // owned already: the card skips it
    // The count is filled here, but the reward screen is expected only at the menu entry below.
    controller->DebugCompleteEvent();
    DeviceClock::Advance(kHour);
    LogCapture log;
    Enter();
    ASSERT_TRUE(controller->chooseRewardScreen->gameObject()->activeSelf());
    Tap(PickupEventsChooseRewardScreen::kFirstCardPath);
    EXPECT_TRUE(shop->IsUnlocked(shop->GetItem("ball_disco")));
    Tap(PickupEventsChooseRewardScreen::kOkPath);
    Engine::RunHeadless(30);
    EXPECT_EQ(Sent(log, "EventCompleted", 1), 1);
    EXPECT_EQ(Stored(K::EventIndex), 1);
    EXPECT_EQ(Stored(K::RewardsClaimed), 1);
    EXPECT_EQ(Stored(K::CollectibleCount), 0);
    // The 23 hours run from the entry at which the reward was claimed, one hour after kT0, and not
    // from the event's own start, which makes kT0 + 24h.
    EXPECT_EQ(Start(), kT0 + kHour + 23 * kHour);
    EXPECT_EQ(log.Count("Notification auth granted"), 1);
    EXPECT_FALSE(controller->chooseRewardScreen->gameObject()->activeSelf());
}

TEST_F(PickupEventsTest, AClaimInterruptedAtAnyWriteStoresNothingAndOffersTheSameRewardAgain) {
    Enter();
    ShopManager* shop = ShopManager::Instance();
    const Item* first = shop->GetItem("ball_candy");
    // k is the number of writes let through before the store is cut off. The loop ends at the
    // first k that lets the whole claim through; 8 is only a bound on the tries.
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        controller->DebugCompleteEvent();
        Enter();
        ASSERT_TRUE(controller->chooseRewardScreen->gameObject()->activeSelf());
        // Armed only around the tap, so that just the claim is cut short; the menu entry before it
        // and the reads after it use the store normally.
        PlayerPrefs::InterruptAfterWrites(k);
        Tap(PickupEventsChooseRewardScreen::kFirstCardPath);
        PlayerPrefs::InterruptAfterWrites(-1);
        const bool stored = Stored(K::RewardsClaimed) == 1;
        // All or nothing: the skin, the claim and the completion together.
        EXPECT_EQ(shop->IsUnlocked(first), stored);
        EXPECT_EQ(Stored(K::EventIndex), stored ? 1 : 0);
        EXPECT_EQ(Stored(K::CollectibleCount), stored ? 0 : controller->CollectiblesRequired());
        // Ok is tapped after a failed claim too, so that the next round starts from a closed
        // screen.
        Tap(PickupEventsChooseRewardScreen::kOkPath);
        if (stored) break;
        // The next entry offers the same card again.
        EXPECT_EQ(controller->GetCardForCurrentEvent().front().rewardModel.stringData, "ball_candy");
    }
    // Fails if no k up to 7 was enough, in which case the completed claim would not have been
    // checked at all.
    EXPECT_EQ(Stored(K::RewardsClaimed), 1);
}

TEST_F(PickupEventsTest, AClaimKilledAtAnyWriteLeavesAllOrNothing) {
    Enter();
    ShopManager* shop = ShopManager::Instance();
    const int required = controller->CollectiblesRequired();
    const std::vector<ConcreteCardModel> card = controller->GetCardForCurrentEvent();
    ASSERT_EQ(card.size(), 1u);
    ASSERT_EQ(card[0].rewardModel.stringData, "ball_candy");
    PlayerPrefs::Save();
    // The helper gets a step that prepares the store, the claim to be cut short, and a check. The
    // claim calls the controller directly, so no taps or frames take part.
    const int writes = ForEachInterruptedWrite(
        dir,
        [&] {
            // Prepares an event that is ready to be claimed: the count at the goal, the start at
            // kT0, already scheduled and already visited.
            controller->persistenceController.SetInt(K::CollectibleCount, required);
            controller->persistenceController.SetLong(K::EventStartTimestamp, kT0);
            controller->persistenceController.SetBool(K::IsFirstEventScheduled, true);
            controller->persistenceController.SetBool(K::IsFirstTimeVisitingEvent, false);
        },
        [&] {
            controller->TryCompleteEvent();  // deals the card (writes nothing)
            controller->OnClaimReward(card[0], true);
        },
        [&](int) {
            const bool claimed = Stored(K::RewardsClaimed) == 1;
            EXPECT_EQ(shop->IsUnlocked(shop->GetItem("ball_candy")), claimed);
            EXPECT_EQ(Stored(K::EventIndex), claimed ? 1 : 0);
            EXPECT_EQ(Stored(K::CollectibleCount), claimed ? 0 : required);
        });
    // Guards the test itself: with fewer writes the claim would have been cut at too few places to
    // show much.
    EXPECT_GE(writes, 5) << "the skin, its wearing, the claim, the count, the index and the next start";
}

// There is no fixture here, so the test clears the settings and resets the engine by itself.
TEST(PickupEventsSettingsTest, EventsCardsAndCategoriesAreChecked) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Each text carries just the top-level key under test, and the message has to point at the bad
    // entry, with list positions counted from 0.
    const Case cases[] = {
        {R"({"events": []})", "events must list at least one entry"},
        {R"({"events": [{"type": "Moon", "eventName": "x"}]})", "events[0].type \"Moon\" is none of the collectible looks"},
        {R"({"events": [{"type": "Sun"}]})", "events[0].eventName is missing"},
        {R"({"collectiblesRequired": []})", "collectiblesRequired must list at least one count"},
        {R"({"cardSchedule": [{"rewardCategory": "Nope"}]})", "cardSchedule[0].rewardCategory \"Nope\" is not a category"},
        {R"({"rewardCategories": [{"name": "A", "rewardType": "Coins", "rewards": [{"intData": 0}]}]})",
         "rewardCategories[0].rewards[0].intData must be"},
        {R"({"rewardCategories": [{"name": "A", "rewardType": "Balls", "rewards": [{"stringData": "b"}], "useWhenFinished": "B"}]})",
         "useWhenFinished \"B\" is not a category"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PickupEventsSettingsModel::LoadFromText(c.text, "p.json", error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    PickupEventsSettingsModel::Clear();
    // Without events the feature stays off, with one error.
    LogCapture log;
    PickupEventsController* controller = PickupEventsController::Create();
    controller->SetIsEnabled(true);
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "give no events"));
    Engine::Reset();
}
