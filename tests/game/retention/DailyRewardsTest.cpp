// The daily rewards' streak and schedule on the real store, with the device
// clock set as a player's would read (Paris time): consecutive days, skipped
// days, the clock turned back, a damaged start, owned skins and claims
// interrupted at every write.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/Assets.h"
#include "game/config/JsonText.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/CurrencyManager.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/CardView.h"
#include "game/retention/ChooseRewardScreen.h"
#include "game/retention/DailyRewardsController.h"
#include "game/retention/DailyRewardsOverviewScreen.h"
#include "game/retention/DailyRewardsRowView.h"
#include "game/retention/DailyRewardsSettingsModel.h"
#include "game/retention/RewardHandler.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopManager.h"

namespace {
// Runs the controller with the real shop, wallet and reward handler on a store in a temporary
// directory. Enter and Claim are public because the lambdas in the case table call them through a
// DailyRewardsTest reference, which protected access does not allow from a test class derived from
// it.
class DailyRewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The machine's own time zone is remembered so that TearDown can put it back. Paris is
        // then set for the whole process, because the streak depends on local dates.
        const char* tz = std::getenv("TZ");
        m_HadTz = tz != nullptr;
        if (tz) m_Tz = tz;
        ::setenv("TZ", "Europe/Paris", 1);
        ::tzset();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's store.
        m_Dir = (std::filesystem::temp_directory_path() / ("cupfall-daily-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(m_Dir);
        Engine::Reset();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
        // The store is opened before anything touches it; a failure here ends the set-up.
        ASSERT_TRUE(PlayerPrefs::Open(m_Dir));
        PlayerPrefs::DeleteAll();
        Debug::SetLevel(LogLevel::Off);
        std::string error;
        // The skins load before the daily schedule, because the schedule names its rewards by skin
        // ID and is refused if one is unknown.
        ASSERT_TRUE(ShopCatalogue::Load(Assets::Path("skins.json"), error)) << error;
        ASSERT_TRUE(DailyRewardsSettingsModel::Load(Assets::Path("retention/daily_rewards.json"), error)) << error;
        RemoteConfigLoader::GeneralConfig.IsDailyRewardsEnabled = true;
        GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
        // The shop, wallet and reward handler exist before the controller, since a claim pays out
        // through them.
        shop = GameObject::Create("ShopManager")->AddComponent<ShopManager>();
        wallet = GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
        GameObject::Create("RewardHandler")->AddComponent<RewardHandler>();
        daily = GameObject::Create("DailyRewards")->AddComponent<DailyRewardsController>();
        daily->SetIsEnabled(true);
        // This counter is static, so an engine reset does not clear it. The overview opens by
        // itself depending on its value.
        DailyRewardsController::mainMenuOpenedCount = 0;
    }
    void TearDown() override {
        // -1 lifts the write limit. It comes first so that the clean-up below is not cut short
        // when a test ended with the limit still set.
        PlayerPrefs::InterruptAfterWrites(-1);
        Engine::Reset();
        // The entries are deleted while the store is open, and the directory is removed only after
        // it is closed.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Close();
        std::filesystem::remove_all(m_Dir);
        DailyRewardsSettingsModel::Clear();
        ShopCatalogue::Clear();
        RemoteConfigLoader::ResetToDefaults();
        // The fixed clock is process-wide and would otherwise stay frozen for later tests.
        DeviceClock::UseSystemClock();
        // A variable that was not set before is removed again rather than left empty. The tzset
        // call after it makes the C library take up the change.
        m_HadTz ? ::setenv("TZ", m_Tz.c_str(), 1) : ::unsetenv("TZ");
        ::tzset();
    }
    // Reads a local time in the zone set by SetUp. Text that cannot be parsed fails the test but
    // still returns a default value.
    static DateTime At(const std::string& local) {
        DateTime t;
        std::string why;
        EXPECT_TRUE(DateTime::ParseLocal(local, t, why)) << why;
        return t;
    }
public:
    // The player opens the main menu at `local`.
    void Enter(const std::string& local) {
        const DateTime t = At(local);
        // The device clock and the argument of CalculateStreak get the same instant, so code that
        // reads the clock itself agrees with the streak.
        DeviceClock::SetFixed(t.unixSeconds);
        daily->CalculateStreak(t);
    }
    // Takes the current day's first card for free.
    void Claim() {
        // The schedule is fetched anew for each claim, so it reflects the rewards claimed or
        // unlocked so far.
        ScheduleModel schedule = daily->GetCardData();
        // Guards the index below. If it fails, only Claim is left, without claiming anything.
        ASSERT_LT(daily->currentDay, static_cast<int>(schedule.Days.size()));
        daily->OnRewardClaimed(schedule.Days[static_cast<size_t>(daily->currentDay)].cards.front(), true);
    }
    // A key that was never written reads as 0, so a 0 in these tests does not prove that anything
    // was stored.
    static int Stored(const std::string& key) { return PlayerPrefs::GetInt("Ostrel_DailyRewards_" + key, 0); }

    ShopManager* shop = nullptr;
    CurrencyManager* wallet = nullptr;
    DailyRewardsController* daily = nullptr;
    std::string m_Dir, m_Tz;
    // Tells a zone that was not set from one set to an empty text, since `m_Tz` is empty in both
    // cases.
    bool m_HadTz = false;
};
}  // namespace

TEST_F(DailyRewardsTest, TheStreakFollowsTheLocalCalendar) {
    // `play` acts out the player's visits; the fields after it are the state expected once the
    // last visit is over.
    struct Case {
        const char* name;
        std::function<void(DailyRewardsTest&)> play;
        int streakCount, streakLength, currentDay, uninterrupted;
        bool claimable;
    };
    // Only the pointer to the text is captured, which is enough because the times passed in are
    // string literals.
    auto enter = [](const char* t) { return [t](DailyRewardsTest& f) { f.Enter(t); }; };
    auto seq = [](std::vector<std::function<void(DailyRewardsTest&)>> steps) {
        // The steps are captured by value, as the parameter is gone by the time the returned
        // function runs.
        return [steps](DailyRewardsTest& f) {
            for (auto& s : steps) s(f);
        };
    };
    auto claim = [](DailyRewardsTest& f) { f.Claim(); };
    // Calendar dates count, not hours: from 23:00 to 00:01 is 61 minutes, yet the streak grows to
    // 1. From 2 to 4 March a day is missing, so `streakCount` goes to 1 and the rest back to 0. An
    // entry without a claim still keeps the streak alive. With the clock turned back, day 1 stays
    // current and stays claimed.
    const Case cases[] = {
        {"first entry ever", enter("2025-03-01T09:00:00"), 0, 0, 0, 0, true},
        {"the next day, a minute after midnight",
         seq({enter("2025-03-01T23:00:00"), claim, enter("2025-03-02T00:01:00")}), 0, 1, 1, 1, true},
        {"later the same day", seq({enter("2025-03-01T09:00:00"), claim, enter("2025-03-01T23:59:00")}), 0, 0, 0, 0, false},
        {"a skipped day breaks it",
         seq({enter("2025-03-01T09:00:00"), claim, enter("2025-03-02T09:00:00"), enter("2025-03-04T09:00:00")}), 1, 0, 0, 0, true},
        {"the last day of a month into the next", seq({enter("2025-01-31T20:00:00"), enter("2025-02-01T08:00:00")}), 0, 1, 1, 1, true},
        {"a missed day 0 caught up on day 1", seq({enter("2025-03-01T09:00:00"), enter("2025-03-02T09:00:00")}), 0, 1, 1, 1, true},
        {"the clock back a day and a month changes nothing",
         seq({enter("2025-03-01T09:00:00"), claim, enter("2025-03-02T09:00:00"), claim, enter("2025-03-01T09:00:00"),
              enter("2025-02-02T09:00:00")}),
         0, 1, 1, 1, false},
        {"and the streak goes on on the true date",
         seq({enter("2025-03-01T09:00:00"), claim, enter("2025-03-02T09:00:00"), claim, enter("2025-02-02T09:00:00"),
              enter("2025-03-03T09:00:00")}),
         0, 2, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // All cases share one controller, so the day it holds in memory must be reset along with
        // the store.
        daily->currentDay = 0;
        c.play(*this);
        EXPECT_EQ(Stored("streakCount"), c.streakCount);
        EXPECT_EQ(Stored("streakLength"), c.streakLength);
        EXPECT_EQ(daily->currentDay, c.currentDay);
        EXPECT_EQ(Stored("uninterruptedStreakLength"), c.uninterrupted);
        EXPECT_EQ(daily->IsCurrentDayClaimable(), c.claimable);
    }
}

TEST_F(DailyRewardsTest, FirstEntryStoresNowAndTheClockGoingBackIsOneWarning) {
    LogCapture log;
    Enter("2025-03-01T09:00:00");
    // The start of the streak is stored as text, in Unix seconds.
    EXPECT_EQ(PlayerPrefs::GetString("Ostrel_DailyRewards_streakStart"), std::to_string(At("2025-03-01T09:00:00").unixSeconds));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[DailyRewardsController] CurrentDate = 2025-03-01 09:00:00, StreakStartDate = 2025-03-01 09:00:00"));
    Claim();
    // Nine days before the streak began. The entry must neither break the streak nor open day 0
    // again.
    Enter("2025-02-20T09:00:00");
    EXPECT_EQ(log.Count("before the streak's date"), 1);
    EXPECT_FALSE(daily->IsCurrentDayClaimable());  // no second day-0 reward
}

TEST_F(DailyRewardsTest, TheSixthDayStartsAFreshScheduleAndTheDayPropertyKeepsCounting) {
    // One visit for each of the schedule's five days, with no gap, so the later reset comes from
    // reaching the end and not from a missed day.
    const char* days[] = {"2025-03-01T09:00:00", "2025-03-02T09:00:00", "2025-03-03T09:00:00", "2025-03-04T09:00:00",
                          "2025-03-05T09:00:00"};
    for (const char* d : days) {
        Enter(d);
        Claim();
    }
    // A card key is made of streak count, day index and card index: 0_4_0 is the first card of the
    // fifth day in the first streak.
    EXPECT_EQ(Stored("card_0_4_0"), 1);
    LogCapture log;
    Enter("2025-03-06T09:00:00");
    EXPECT_EQ(Stored("streakCount"), 1);
    EXPECT_EQ(daily->currentDay, 0);
    // The reset puts the current day back to 0, but this length runs on through it, because no
    // calendar day was missed.
    EXPECT_EQ(Stored("uninterruptedStreakLength"), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[DailyRewardsController] Streak is reset, current streak offset = 1"));
    ScheduleModel fresh = daily->GetCardData();
    // The new streak count leads the id, so the claim marks of the first round do not match the
    // cards of the second.
    EXPECT_EQ(fresh.Days[0].cards[0].id, "1_0_0");
    EXPECT_FALSE(fresh.Days[0].cards[0].isClaimed);
    Claim();
    // The tracked day is the uninterrupted length plus one: 5 + 1 = 6, although the schedule is
    // back at its first day.
    EXPECT_TRUE(log.Contains("TrackCustomEvent \"DayClaimed\" properties={\"Day\":6}"));
}

TEST_F(DailyRewardsTest, AnOwnedSkinIsReplacedByTheNextAndItsSkipMovesTheOffsetAtTheReset) {
    // Owned before the first visit, so the schedule has to pass over it when it picks the first
    // ball.
    shop->UnlockItem(shop->GetItem("ball_cherry"));  // the first ball reward
    Enter("2025-03-01T09:00:00");
    Claim();
    Enter("2025-03-02T09:00:00");  // day 1: the gold ball card
    ScheduleModel schedule = daily->GetCardData();
    const ConcreteCardModel& card = schedule.Days[1].cards[0];
    // With cherry owned, the card moves on to the next ball in its category.
    EXPECT_EQ(card.rewardModel.stringData, "ball_ocean");
    const RewardCategoryModel* balls = card.rewardCategoryModel;
    // The schedule counts the rewards it passed over for each category, keyed by the category
    // pointer its own cards carry.
    EXPECT_EQ(schedule.UnavailableRewards[balls], 1);
    Claim();
    EXPECT_TRUE(shop->IsUnlocked(shop->GetItem("ball_ocean")));
    // Claiming a skin also selects it, so the player sees it in use at once.
    EXPECT_EQ(shop->CurrentlySelected(ItemType::Ball)->ID, "ball_ocean");
    // The last visit was on 2 March, so the 3rd and 4th were missed. The offsets move only now, at
    // the reset, not at the time of the claims.
    Enter("2025-03-05T09:00:00");  // broken: the reset moves the offsets
    EXPECT_EQ(Stored("balls_startOffset"), 2);  // one claimed + one skipped
    // Only day 0 took a coin reward and none was passed over, so this offset moves by one.
    EXPECT_EQ(Stored("coins_startOffset"), 1);
}

TEST_F(DailyRewardsTest, AStreakStartThatCannotBeReadRestartsTheStreakOnce) {
    // Three kinds of damage: text that is no number, a negative time, and a number of 30 digits
    // that does not fit in 64 bits.
    for (const char* stored : {"garbage", "-1", "123456789012345678901234567890"}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("Ostrel_DailyRewards_streakStart", stored);
        LogCapture log;
        Enter("2025-03-01T09:00:00");
        // The damage is reported in a single message that names the key, and the next check wants
        // the stored text in the error.
        EXPECT_EQ(log.Count("Ostrel_DailyRewards_streakStart"), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, stored));
        // Counted as a reset, unlike a first visit, which leaves the count at 0. The cards thus
        // get ids of a new streak.
        EXPECT_EQ(Stored("streakCount"), 1);
        EXPECT_EQ(daily->currentDay, 0);
        EXPECT_EQ(PlayerPrefs::GetString("Ostrel_DailyRewards_streakStart"), std::to_string(At("2025-03-01T09:00:00").unixSeconds));
        ASSERT_TRUE(daily->IsCurrentDayClaimable());
        Claim();
        EXPECT_FALSE(daily->IsCurrentDayClaimable());  // exactly one new claim
        // The start was rewritten with a readable time, so a second visit the same day finds
        // nothing to repair and resets nothing.
        Enter("2025-03-01T10:00:00");
        EXPECT_EQ(Stored("streakCount"), 1);
    }
}

TEST_F(DailyRewardsTest, WithEverySkinOwnedTheScheduleIsBuiltAtOnceWithCoins) {
    // No skin is left to offer, so each skin category has to hand over to the one that takes its
    // place.
    for (const Item* item : shop->Items()) shop->UnlockItem(item);
    Enter("2025-03-01T09:00:00");
    ScheduleModel schedule = daily->GetCardData();
    // A full schedule comes back even then: the search for a free reward has an end.
    ASSERT_EQ(schedule.Days.size(), 5u);
    for (const ConcreteDayModel& day : schedule.Days)
        for (const ConcreteCardModel& card : day.cards) EXPECT_EQ(card.rewardCategoryModel->rewardType, "Coins") << card.id;

    // A chain that ends on skins has nothing left: the card offers the first coins, with a warning.
    std::string error;
    // Here `hands` names no category to use when it is finished, and its only skin is already
    // owned.
    const std::string text = R"({"settings": {}, "categories": [
        {"name": "hands", "rewardType": "Hands", "rewards": [{"skin": "hand_glove"}]},
        {"name": "coins", "rewardType": "Coins", "rewards": [{"coins": 75}, {"coins": 90}]}],
      "days": [{"cards": [{"cardType": "Gold", "category": "hands"}]}, {"cards": [{"cardType": "Blue", "category": "hands"}]},
               {"cards": [{"cardType": "Blue", "category": "coins"}]}, {"cards": [{"cardType": "Blue", "category": "coins"}]},
               {"cards": [{"cardType": "Blue", "category": "hands"}]}]})";
    ASSERT_TRUE(DailyRewardsSettingsModel::LoadFromText(text, "test.json", error)) << error;
    // Loading replaces only the current model. The controller keeps the settings it was given, so
    // it must be pointed at the new ones.
    daily->settings = DailyRewardsSettingsModel::Current();
    LogCapture log;
    schedule = daily->GetCardData();
    // Both the first and the last day fall back to 75, the first coin reward, rather than moving
    // on to 90.
    EXPECT_EQ(schedule.Days[0].cards[0].rewardModel.intData, 75);
    EXPECT_EQ(schedule.Days[4].cards[0].rewardModel.intData, 75);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No reward of \"hands\" is left"));
}

TEST_F(DailyRewardsTest, AClaimInterruptedAtAnyWriteGrantsOnceOrNotAtAllAndStaysClaimable) {
    bool completed = false;
    // Each round lets one more write through before the store is cut off, so every point within a
    // claim is tried in turn. The loop ends with the first claim that completes; 20 is only an
    // upper bound.
    for (int writes = 0; writes < 20 && !completed; ++writes) {
        SCOPED_TRACE(writes);
        // The limit is lifted for the preparation, so that only the claim itself can be
        // interrupted.
        PlayerPrefs::InterruptAfterWrites(-1);
        PlayerPrefs::DeleteAll();
        // The wallet keeps its total in memory, which emptying the store does not reset.
        wallet->SetCumulatedCoins(0);
        daily->currentDay = 0;
        Enter("2025-03-01T09:00:00");
        // Set after Enter, so the writes made by the visit do not use up the count.
        PlayerPrefs::InterruptAfterWrites(writes);
        Claim();
        PlayerPrefs::InterruptAfterWrites(-1);
        // Read back from the file, as the next start of the game would.
        PlayerPrefs::Close();
        // Opening the store again shows what reached the disk, not what was still held in memory.
        ASSERT_TRUE(PlayerPrefs::Open(m_Dir));
        const int claims = Stored("claimLength");
        const int marked = Stored("card_0_0_0");
        const int coins = PlayerPrefs::GetInt(CurrencyManager::COINS_PREF_KEY, 0);
        // The claim count decides which outcome is expected. If it was stored, the card's mark and
        // the 100 coins must be there too.
        if (claims == 1) {
            completed = true;
            EXPECT_EQ(marked, 1);
            EXPECT_EQ(coins, 100);
        } else {
            // Otherwise nothing at all may remain. Coins without the mark could be claimed twice,
            // and a mark without coins would lose the reward.
            EXPECT_EQ(claims, 0);
            EXPECT_EQ(marked, 0);
            EXPECT_EQ(coins, 0);
            EXPECT_TRUE(daily->IsCurrentDayClaimable());
            EXPECT_EQ(wallet->CumulatedCoins(), 0);  // the counter shows what is stored
        }
    }
    // Without this check, a claim that never succeeded would pass every round.
    EXPECT_TRUE(completed);
}

TEST_F(DailyRewardsTest, TheOverviewOpensByItselfFromTheSecondMenuEntry) {
    DailyRewardsOverviewScreen::Create(DailyRewardsSettingsModel::Current().get());
    ChooseRewardScreen::Create();
    // The clock is set directly because this test goes through OnEnterMainMenu and not through
    // Enter.
    DeviceClock::SetFixed(At("2025-03-01T09:00:00").unixSeconds);
    daily->OnEnterMainMenu(true);
    EXPECT_FALSE(daily->IsOverviewOpen());
    // Leaving the menu comes between the two entries, so that the second one is a visit of its
    // own.
    daily->OnExitMainMenu();
    daily->OnEnterMainMenu(true);
    EXPECT_TRUE(daily->IsOverviewOpen());
    EXPECT_TRUE(DailyRewardsOverviewScreen::Instance()->IsShown());
}

TEST_F(DailyRewardsTest, ABrokenScheduleIsOneErrorNamingTheFieldAndLeavesTheFeatureOff) {
    struct Case {
        const char* edit;  // replaced in the shipped file
        const char* with;
        const char* says;
    };
    // Each `edit` must match the shipped file exactly, line breaks and indentation included. Every
    // case breaks one thing in an otherwise valid schedule, so the error can only come from that
    // change.
    const Case cases[] = {
        {R"({"skin": "ball_mint"})", R"({"skin": "ball_nope"})", "categories[balls].rewards[2].skin \"ball_nope\" is not a skin"},
        {R"("useWhenFinished": "coins",
     "rewards": [{"skin": "cup_mug"})", R"("useWhenFinished": "gold",
     "rewards": [{"skin": "cup_mug"})", "categories[cups].useWhenFinished \"gold\" is not a category"},
        {R"({"cards": [{"cardType": "Gold", "category": "hands"}]})", R"({"cards": []})", "days[3].cards must hold at least one card"},
        {R"("rewardType": "Coins",
     "rewards": [{"coins": 100}, {"coins": 150}, {"coins": 200}, {"coins": 300}])", R"("rewardType": "Coins", "rewards": [])",
         "categories[coins].rewards must list at least one reward"},
        {R"(    {"cards": [{"cardType": "Gold", "category": "balls"}, {"cardType": "Gold", "category": "cups"}]}
)", "", "days must list at least 5 days"},
    };
    std::string shipped, why;
    ASSERT_TRUE(JsonText::ReadFile(Assets::Path("retention/daily_rewards.json"), shipped, why)) << why;
    for (const Case& c : cases) {
        std::string text = shipped;
        const size_t at = text.find(c.edit);
        // Stops the test if the shipped file no longer contains the text to replace; otherwise the
        // case would load an unchanged file.
        ASSERT_NE(at, std::string::npos) << c.edit;
        text.replace(at, std::string(c.edit).size(), c.with);
        if (std::string(c.with).empty()) {
            // Drop the comma the removed day leaves behind.
            const size_t comma = text.rfind("},", at);
            // The search runs backwards from the cut, so it meets the end of the day before it.
            // JSON allows no comma after the last element, and the parser would fail before the
            // number of days is checked.
            text.replace(comma, 2, "}");
        }
        std::string error;
        EXPECT_FALSE(DailyRewardsSettingsModel::LoadFromText(text, "daily.json", error));
        EXPECT_NE(error.find("Daily rewards \"daily.json\": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // SetUp had loaded the shipped schedule, so this also shows that a failed load drops the
        // model that was current before.
        EXPECT_EQ(DailyRewardsSettingsModel::Current(), nullptr);
    }
    std::string error;
    // A coin category is required because coins are what remains to offer once the skins run out.
    EXPECT_FALSE(DailyRewardsSettingsModel::LoadFromText(
        R"({"settings": {}, "categories": [{"name": "cups", "rewardType": "Cups", "rewards": [{"skin": "cup_mug"}]}], "days": []})",
        "daily.json", error));
    EXPECT_NE(error.find("categories must hold a \"Coins\" category"), std::string::npos) << error;
    // The feature stays off and writes nothing.
    daily->settings.reset();
    // The controller's own settings were dropped just above, as it would otherwise go on with the
    // schedule it got in SetUp.
    daily->OnEnterMainMenu(true);
    // With position 0, rfind matches only at the start of the key, so npos means that the key
    // lacks the feature's prefix.
    for (const PlayerPrefs::Entry& e : PlayerPrefs::Entries()) EXPECT_EQ(e.key.rfind("Ostrel_DailyRewards_", 0), std::string::npos) << e.key;
}

TEST_F(DailyRewardsTest, TheOverviewFillsTheDaysReachedAndMarksClaimsAndTomorrow) {
    DailyRewardsOverviewScreen* overview = DailyRewardsOverviewScreen::Create(DailyRewardsSettingsModel::Current().get());
    // The state is written straight into the store: the first cards of days 0 and 1 are claimed,
    // and day 2 is today.
    PlayerPrefs::SetInt("Ostrel_DailyRewards_card_0_0_0", 1);
    PlayerPrefs::SetInt("Ostrel_DailyRewards_card_0_1_0", 1);
    daily->currentDay = 2;
    LogCapture log;
    // The three numbers are the unlocked days, the claimed days and the current day, as the log
    // line shows.
    overview->SetDayProgress(2, 2, 2, daily->GetCardData().Days);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[DailyRewardsOverviewScreen] Displaying overview: unlocked days = 2, claimed days = 2, currentDay = 2"));
    const DailyRewardsSettingsModel& s = *DailyRewardsSettingsModel::Current();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        DailyRewardsRowView* row = overview->rowViews[static_cast<size_t>(i)].get();
        // Two days are done, so rows 0 and 1 are filled. Today's row, index 2, is not.
        EXPECT_EQ(row->isFilled, i <= 1);
        EXPECT_TRUE(row->dayBackgroundImage->color == (i <= 1 ? s.dayFillColor : s.dayBackgroundColor));
        EXPECT_FLOAT_EQ(row->lineBottomImage->fillAmount, i <= 1 ? 1.f : 0.f);
        EXPECT_FLOAT_EQ(row->lineTopImage->fillAmount, i == 0 ? 1.f : 0.f);  // row 1 is the last filled one
        EXPECT_EQ(row->checkmarkTransform->activeSelf(), i <= 1);
        // Today is index 2, so the label for tomorrow belongs to row 3 alone.
        EXPECT_EQ(row->tomorrowTransform->activeSelf(), i == 3);
        EXPECT_EQ(row->dayText->text, "Day " + std::to_string(i + 1));
        // The claimed days' cards face up; a several-card day's cards lean, a lone card stands straight.
        std::vector<CardView*> cards = row->cardsContainer->gameObject()->GetComponentsInChildren<CardView>(true);
        ASSERT_EQ(cards.size(), s.days[static_cast<size_t>(i)].cards.size());
        for (CardView* card : cards) {
            EXPECT_EQ(card->IsFaceUp(), i <= 1);
            // The angle may come back as 0 to 360 degrees, so a lean to the other side reads as a
            // large value: 355 is turned into -5 before its size is compared.
            const float tilt = card->rotationTransform->localEulerAngles().z;
            if (cards.size() < 2) EXPECT_NEAR(tilt, 0.f, 1e-3f);
            else EXPECT_GT(std::fabs(tilt > 180.f ? tilt - 360.f : tilt), 1.f);
        }
    }
}

TEST_F(DailyRewardsTest, ACardTakenThroughAVideoIsMarkedAndTrackedButIsNoFreeClaim) {
    Enter("2025-03-01T09:00:00");
    Claim();
    // Day 1 is visited but not claimed. The streak goes on, and the free claims in this test are
    // those of days 0 and 2.
    Enter("2025-03-02T09:00:00");
    Enter("2025-03-03T09:00:00");  // day 2: two cards
    Claim();
    ScheduleModel schedule = daily->GetCardData();
    ASSERT_EQ(schedule.Days[2].cards.size(), 2u);
    const ConcreteCardModel second = schedule.Days[2].cards[1];
    LogCapture log;
    // The false flag marks a card taken through a video. It is tracked under an event of its own,
    // with day index 2 reported as Day 3.
    daily->OnRewardClaimed(second, false);
    EXPECT_TRUE(log.Contains("TrackCustomEvent \"DailyRewardRVWatched\" properties={\"Day\":3} type=null "
                             "providers=[GameAnalytics, OstrelAnalytics, FirebaseAnalytics]"));
    EXPECT_EQ(Stored("card_" + second.id), 1);
    // Still 2, from the free claims of days 0 and 2, although the video card has just been marked
    // as claimed.
    EXPECT_EQ(Stored("claimLength"), 2);  // the free claims only
    // The reward itself is granted in full, just as for a free card.
    EXPECT_TRUE(shop->IsUnlocked(shop->GetItem(second.rewardModel.stringData)));
}
