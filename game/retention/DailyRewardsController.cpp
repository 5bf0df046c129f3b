/*
 * Works out which day of the reward streak the player is on, resolves that streak's cards and
 * leads the player through claiming one. Entering the main menu recalculates the streak from the
 * stored dates, which sets currentDay, and may then open the overview. The overview queues for its
 * turn, shows the schedule and, if the day is still claimable, brings up the card screen, whose
 * claim event ends in OnRewardClaimed. The stored streakLength follows the calendar, while
 * claimLength follows the free claims. The two together decide whether a day is open, so
 * currentDay must be calculated before anything else reads it.
 */
#include "game/retention/DailyRewardsController.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/debug/DebugOptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/PopupService.h"
#include "game/core/CurrencyManager.h"
#include "game/foundation/PromiseTools.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/CardView.h"
#include "game/retention/ChooseRewardScreen.h"
#include "game/retention/DailyRewardsMainMenuScreen.h"
#include "game/retention/DailyRewardsOverviewScreen.h"
#include "game/retention/RewardHandler.h"

namespace {
constexpr const char* kName = "DailyRewardsController";
// The dates the device clock can show: 1970-01-01 to 9999-12-31 (UTC).
constexpr int64_t kLatestInstant = 253402300799LL;
}  // namespace

const std::vector<AnalyticsProvider> DailyRewardsController::AnalyticsProviders = {
    AnalyticsProvider::GameAnalytics, AnalyticsProvider::OstrelAnalytics, AnalyticsProvider::FirebaseAnalytics};

const DailyRewardsSettingsModel* DailyRewardsController::Settings() {
    // Asked again on each call while null, then kept, so the settings do not change under a
    // running streak.
    if (!settings) settings = DailyRewardsSettingsModel::Current();
    return settings.get();
}

const RewardSettingsModel* DailyRewardsController::RewardSettings() {
    if (!rewardSettings) rewardSettings = &CardView::Settings();
    return rewardSettings;
}

// Fills in only what is still missing. It is called again before the screens are used, so one that
// appears later is still picked up.
void DailyRewardsController::FindScreens() {
    if (!rewardHandler) rewardHandler = RewardHandler::Instance();
    if (!mainMenuScreen) mainMenuScreen = DailyRewardsMainMenuScreen::Instance();
    if (!overviewScreen) overviewScreen = DailyRewardsOverviewScreen::Instance();
    if (!chooseRewardScreen) chooseRewardScreen = World::FindObjectOfType<ChooseRewardScreen>(true);
}

bool DailyRewardsController::IsCurrentDayClaimable() const {
    // claimLength counts the free claims of this streak. On currentDay 2 with days 0 and 1 claimed
    // it is 2, so the day is open; the claim makes it 3 and closes the day.
    return persistenceController.GetInt("claimLength", 0) <= currentDay;
}

void DailyRewardsController::Initialize() {
    // A second pass would subscribe to Open twice, and one press would then be handled twice.
    if (initialized) return;
    FindScreens();
    if (mainMenuScreen) mainMenuScreen->Open.Add(this, &DailyRewardsController::OnMainMenuOpen);
    initialized = true;
}

void DailyRewardsController::OnMainMenuOpen() { OpenOverviewScreen(); }

void DailyRewardsController::OnDestroySpecific() {
    if (mainMenuScreen) mainMenuScreen->Open.Remove(this, &DailyRewardsController::OnMainMenuOpen);
    if (chooseRewardScreen && chooseRewardScreen->chooseRewardView)
        chooseRewardScreen->chooseRewardView->ClaimReward.Remove(this, &DailyRewardsController::OnRewardClaimed);
}

void DailyRewardsController::OnEnterMainMenu(bool isDailyRewardsEnabled) {
    // isMainMenuOpen makes repeated calls harmless until OnExitMainMenu clears it.
    if (!isEnabled || isMainMenuOpen || !Settings()) return;
    Initialize();
    // Entries count even while daily rewards are switched off, so the threshold below may already
    // be reached when they are switched on.
    ++mainMenuOpenedCount;
    if (!isDailyRewardsEnabled) return;
    isMainMenuOpen = true;
    // Has to run before IsCurrentDayClaimable, which reads the currentDay set here.
    CalculateStreak(DateTime::Now());
    if (mainMenuScreen) mainMenuScreen->SetShown(true);
    // With a threshold of 2, the first entry only shows the menu button's screen and the second
    // opens the overview by itself.
    if (mainMenuOpenedCount >= Settings()->tryShowClaimableDayAfterMainMenuOpenCount && IsCurrentDayClaimable())
        OpenOverviewScreen();
}

void DailyRewardsController::OnExitMainMenu() {
    if (!isEnabled) return;
    if (mainMenuScreen) mainMenuScreen->SetShown(false);
    isMainMenuOpen = false;
}

void DailyRewardsController::OpenOverviewScreen() {
    FindScreens();
    if (m_OverviewOpen || !overviewScreen || !Settings()) return;
    // Set before the wait for a turn, so a second press while the overview is still queued does
    // nothing.
    m_OverviewOpen = true;
    // The overview (and the card screen over it) waits behind any card
    // screen already up over the menu, and holds the queue until it closes.
    PopupService* popups = PopupService::Instance();
    Promise<> turn = popups ? popups->Reserve(DailyRewardsOverviewScreen::kCanvasName, overviewScreen.get())
                            : Promise<>::Resolved();
    // Looks the service up again, because it may be gone by the time the overview closes. Both the
    // normal end and the failure path call it, otherwise the queue would stay held.
    auto release = [] {
        if (PopupService* p = PopupService::Instance()) p->Release(DailyRewardsOverviewScreen::kCanvasName);
    };
    turn.Then(this, [this] { return ShowOverview(); })
        .Then(this, [this, release] {
            m_OverviewOpen = false;
            release();
        })
        .Catch([this, release](const PromiseError& e) {
            m_OverviewOpen = false;
            release();
            Debug::LogError(std::string("[") + kName + "] " + e.message());
        });
}

Promise<> DailyRewardsController::ShowOverview() {
    if (!overviewScreen) return Promise<>::Rejected("the overview is gone");
    // Resolved once and passed along by value, so the overview and the card screen show the same
    // cards, and the steps that run later own their copy.
    ScheduleModel schedule = GetCardData();
    const int claimLength = persistenceController.GetInt("claimLength", 0);
    overviewScreen->SetDayProgress(claimLength, currentDay, claimLength, schedule.Days);
    // A day with a single card turns the tutorial on. The index is checked first, because
    // currentDay may lie outside the schedule.
    if (currentDay >= 0 && currentDay < static_cast<int>(schedule.Days.size()) &&
        schedule.Days[static_cast<size_t>(currentDay)].cards.size() == 1 && chooseRewardScreen && chooseRewardScreen->chooseRewardView)
        chooseRewardScreen->chooseRewardView->showTutorial = true;
    // The steps below run later, when the screen may have been destroyed, so they hold a Ref and
    // test it.
    Ref<DailyRewardsOverviewScreen> overview(overviewScreen);
    // Input stays blocked through the whole claim sequence and returns once that has finished. If
    // there is nothing to claim, that is as soon as the overview is shown.
    overviewScreen->BlockInput(true);
    return overviewScreen->Show(true)
        .Then(this, [this, schedule] { return TryClaimDailyReward(schedule); })
        .Then(this, [overview] {
            if (overview) overview->BlockInput(false);
            return overview ? overview->WaitUntilHidden() : Promise<>::Resolved();
        });
}

Promise<> DailyRewardsController::TryClaimDailyReward(const ScheduleModel& schedule) {
    // Nothing to claim counts as success, so the overview simply stays open for viewing.
    if (!IsCurrentDayClaimable() || currentDay < 0 || currentDay >= static_cast<int>(schedule.Days.size()))
        return Promise<>::Resolved();
    if (!chooseRewardScreen || !chooseRewardScreen->chooseRewardView || !overviewScreen)
        return Promise<>::Rejected("the card screen or the overview is missing");
    Ref<ChooseRewardScreen> screen(chooseRewardScreen);
    Ref<DailyRewardsOverviewScreen> overview(overviewScreen);
    ChooseRewardView* view = screen->chooseRewardView.get();
    view->SetCards(schedule.Days[static_cast<size_t>(currentDay)].cards, 1);
    // The flag keeps a single subscription even if an earlier sequence broke off before its last
    // step. With two, one claim would raise claimLength by 2.
    if (!m_ClaimSubscribed) view->ClaimReward.Add(this, &DailyRewardsController::OnRewardClaimed);
    m_ClaimSubscribed = true;
    const DailyRewardsSettingsModel* s = Settings();
    const float beforeFill = s->sequenceDelayBeforeFill;
    const float beforeChoose = s->sequenceDelayBeforeChooseReward;
    // Copied because currentDay can change during the delays, for instance through the debug
    // options.
    const int day = currentDay;
    // The steps run strictly in turn: wait, move the overview to the day, wait, show the cards,
    // wait until they close, then unsubscribe and hide both screens.
    return PromiseTools::Duration(beforeFill)
        .Then(this, [overview, day] { return overview ? overview->AnimateToDay(day) : Promise<>::Resolved(); })
        .Then(this, [beforeChoose] { return PromiseTools::Duration(beforeChoose); })
        .Then(this, [screen] { return screen ? screen->Show(true) : Promise<>::Rejected("the card screen is gone"); })
        .Then(this, [screen] { return screen ? screen->WaitUntilClose() : Promise<>::Resolved(); })
        .Then(this, [this, screen, overview] {
            if (screen && screen->chooseRewardView)
                screen->chooseRewardView->ClaimReward.Remove(this, &DailyRewardsController::OnRewardClaimed);
            m_ClaimSubscribed = false;
            if (screen) screen->Show(false);
            return overview ? overview->Show(false) : Promise<>::Resolved();
        });
}

void DailyRewardsController::OnRewardClaimed(const ConcreteCardModel& card, bool isFreeReward) {
    // The stored length is 0 on the first day of a streak, so the reported day starts at 1.
    const EventProperties properties{{DayClaimedPropertyId, persistenceController.GetInt("uninterruptedStreakLength", 0) + 1}};
    // One step: the claim count, the card's mark and the granted skin or
    // coins are stored together or not at all.
    PlayerPrefs::Batch batch;
    const char* eventName = ClaimRvTrackId;
    // Only the free reward uses up the day. Any further card is marked as claimed but leaves
    // claimLength alone.
    if (isFreeReward) {
        persistenceController.SetInt("claimLength", persistenceController.GetInt("claimLength", 0) + 1);
        persistenceController.Save();
        TryScheduleNotification();
        eventName = DayClaimedTrackId;
    }
    Tavlor::TrackCustomEvent(eventName, &properties, nullptr, &AnalyticsProviders, nullptr);
    // GetCardData reads this key back to show the card as claimed. For card "0_2_1" it is
    // "card_0_2_1".
    persistenceController.SetInt("card_" + card.id, 1);
    persistenceController.Save();
    FindScreens();
    if (rewardHandler && card.rewardCategoryModel) rewardHandler->UnlockReward(*card.rewardCategoryModel, card.rewardModel);
    if (!batch.Commit()) {
        // Nothing of the claim was stored: the coin counter shows the stored total again.
        if (CurrencyManager* wallet = CurrencyManager::Instance())
            wallet->SetCumulatedCoins(PlayerPrefs::GetInt(CurrencyManager::COINS_PREF_KEY, 0));
    }
}

// Compares the clock with the date the streak expects, which is streakStart plus streakLength
// days. Started on 1 March with a length of 2, it expects 3 March. On the 3rd nothing moves, on
// the 4th the length becomes 3, and on the 5th a day was missed and the streak starts over.
void DailyRewardsController::CalculateStreak(const DateTime& now) {
    int64_t start = 0;
    std::string stored;
    // A failed read has two causes, told apart by HasKey: no key means a first run, which starts
    // now, while an unreadable value resets the streak.
    if (!persistenceController.TryGetLong("streakStart", start, &stored)) {
        if (persistenceController.HasKey("streakStart")) {
            Debug::LogError(Format("[{0}] The stored \"{1}\" is not a time: \"{2}\"; the streak starts again from now", kName,
                                   persistenceController.GetKey("streakStart"), stored));
            ResetStreak(true);
            return;
        }
        persistenceController.SetLong("streakStart", now.unixSeconds);
        persistenceController.Save();
        start = now.unixSeconds;
    } else if (start < 0 || start > kLatestInstant) {
        // The range is checked before the number is used for any date arithmetic.
        Debug::LogError(Format("[{0}] The stored \"{1}\" is outside the dates the clock can show: \"{2}\"; the streak starts again from now",
                               kName, persistenceController.GetKey("streakStart"), stored));
        ResetStreak(true);
        return;
    }
    const int streakLength = persistenceController.GetInt("streakLength", 0);
    const DateTime expected = DateTime::FromUnixSeconds(start).AddDays(streakLength);
    Debug::Log(Format("[{0}] CurrentDate = {1}, StreakStartDate = {2}", kName, now.ToString(), expected.ToString()));
    const int days = DateTime::DaysBetween(expected, now);
    bool broken = false;
    if (days < 0) {
        // The clock went back: nothing moves until it reads the expected date again.
        Debug::LogWarning(Format("[{0}] The clock reads {1}, before the streak's date {2}: the streak is left as it is", kName,
                                 now.ToString(), expected.ToString()));
        // The day is still set from the stored length, so the screens have a valid position to
        // show.
        currentDay = streakLength;
        return;
    }
    // The next day in a row. After this step the expected date is today, so a second call on the
    // same day finds 0 days and changes nothing.
    if (days == 1) {
        PlayerPrefs::Batch batch;
        persistenceController.SetInt("streakLength", streakLength + 1);
        persistenceController.SetInt("uninterruptedStreakLength", persistenceController.GetInt("uninterruptedStreakLength", 0) + 1);
        persistenceController.Save();
    } else {
        // 0 is another visit on the same day; 2 or more means at least one day was missed.
        broken = days != 0;
    }
    currentDay = persistenceController.GetInt("streakLength", 0);
    // Going past the last day also starts a new streak, but with broken false, so
    // uninterruptedStreakLength carries on.
    if (currentDay >= TotalDayCount || broken) ResetStreak(broken);
}

void DailyRewardsController::ResetStreak(bool isStreakBroken) {
    // Must come before streakCount changes: the card ids contain it, and with the new number the
    // claimed cards of the old streak would no longer be found.
    const ScheduleModel schedule = GetCardData();
    std::map<const RewardCategoryModel*, int> claimed;
    for (const ConcreteDayModel& day : schedule.Days)
        for (const ConcreteCardModel& card : day.cards)
            if (card.isClaimed && card.rewardCategoryModel) ++claimed[card.rewardCategoryModel];
    const int64_t now = DateTime::Now().unixSeconds;
    PlayerPrefs::Batch batch;
    for (const auto& [category, count] : claimed) {
        auto skipped = schedule.UnavailableRewards.find(category);
        // Moves the category's starting point past what this streak used up. With an offset of 3,
        // two claimed cards and one skipped reward, the next streak starts at 6. A category with
        // no claimed card keeps its offset.
        const std::string key = category->name + "_startOffset";
        persistenceController.SetInt(key, persistenceController.GetInt(key, 0) + count +
                                              (skipped == schedule.UnavailableRewards.end() ? 0 : skipped->second));
    }
    const int streakCount = persistenceController.GetInt("streakCount", 0) + 1;
    // The new number gives every card a new id, so the marks of earlier streaks need no clearing.
    persistenceController.SetInt("streakCount", streakCount);
    persistenceController.SetLong("streakStart", now);
    persistenceController.SetInt("streakLength", 0);
    persistenceController.SetInt("claimLength", 0);
    if (isStreakBroken) persistenceController.SetInt("uninterruptedStreakLength", 0);
    // With claimLength and currentDay both 0, the first day is claimable at once.
    currentDay = 0;
    persistenceController.Save();
    batch.Commit();
    Debug::Log(Format("[{0}] Streak is reset, current streak offset = {1}", kName, streakCount));
}

bool DailyRewardsController::TryGetAvailableReward(const RewardCategoryModel& category, int index, bool cacheAvailability,
                                                   const RewardModel*& reward, const RewardCategoryModel*& actualCategory) {
    std::string rewardId;
    // The index may run past this category, in which case actualCategory tells where the reward
    // really came from.
    reward = &category.Get(index, rewardId, actualCategory);
    const std::string key = rewardId + "_available";
    // The first stored answer stands. Otherwise a reward claimed today would count as owned the
    // next time the schedule is resolved, and the claimed card would switch to a different reward.
    if (persistenceController.HasKey(key)) return persistenceController.GetInt(key, 0) == 1;
    FindScreens();
    const bool available = rewardHandler ? rewardHandler->IsRewardAvailable(*reward) : true;
    if (cacheAvailability) {
        persistenceController.SetInt(key, available ? 1 : 0);
        persistenceController.Save();
    }
    return available;
}

namespace {
// Rewards along a category's chain, each category counted once: one pass
// over it meets every reward the chain can give.
int ChainLength(const RewardCategoryModel* category) {
    // The list of visited categories ends the walk when useWhenFinished leads back into the chain.
    // A with 3 rewards and B with 4, pointing at each other, give 7.
    std::vector<const RewardCategoryModel*> seen;
    int total = 0;
    for (const RewardCategoryModel* c = category; c && std::find(seen.begin(), seen.end(), c) == seen.end(); c = c->useWhenFinished) {
        seen.push_back(c);
        total += static_cast<int>(c->rewards.size());
    }
    return total;
}
}  // namespace

// Resolves each authored card to a concrete reward. A category's index is its stored offset plus a
// count: running carries over from day to day, while dayCounts starts as a copy and also grows
// within the day. Two cards of one category on day 0 take rewards 0 and 1. If only the first is
// claimed, day 1 starts at 1, so the reward left behind is offered again.
ScheduleModel DailyRewardsController::GetCardData() {
    ScheduleModel schedule;
    const DailyRewardsSettingsModel* s = Settings();
    if (!s) return schedule;
    std::map<const RewardCategoryModel*, int> running;
    const int streakCount = persistenceController.GetInt("streakCount", 0);
    for (size_t d = 0; d < s->days.size(); ++d) {
        std::map<const RewardCategoryModel*, int> dayCounts = running;
        ConcreteDayModel day;
        for (size_t c = 0; c < s->days[d].cards.size(); ++c) {
            const CardModel& authored = s->days[d].cards[c];
            const RewardCategoryModel* category = authored.rewardCategoryType;
            // The card is left out, but c still counts it, so the ids of the cards after it keep
            // their authored positions.
            if (!category) continue;
            if (!dayCounts.count(category)) {
                dayCounts[category] = 0;
                running.try_emplace(category, 0);
            }
            int n = dayCounts[category];
            // In streak 4, the second card of the third day is "4_2_1". Reordering the authored
            // days or cards would attach stored marks to different cards.
            const std::string id = Format("{0}_{1}_{2}", streakCount, d, c);
            const bool claimed = persistenceController.GetInt("card_" + id, 0) == 1;
            const int offset = persistenceController.GetInt(category->name + "_startOffset", 0);
            // Only today's answers are stored. Those for other days may still change before the
            // day comes.
            const bool cache = static_cast<int>(d) == currentDay;
            const RewardModel* reward = nullptr;
            const RewardCategoryModel* actual = nullptr;
            // One pass over the chain at most: a chain whose every reward is
            // owned offers the coins category's first reward instead.
            const int limit = ChainLength(category);
            int tries = 0;
            // Each refused reward moves both counts on, so later cards do not try it again, and is
            // noted in UnavailableRewards for ResetStreak to add to the offset.
            while (!TryGetAvailableReward(*category, offset + n, cache, reward, actual)) {
                ++n;
                ++dayCounts[category];
                ++running[category];
                ++schedule.UnavailableRewards[category];
                // With 3 rewards in the chain, the third refusal ends the search. Without this
                // limit a fully owned chain would loop forever.
                if (++tries >= limit) {
                    Debug::LogWarning(Format("[{0}] No reward of \"{1}\" is left for card {2}: it offers the first reward of \"{3}\"",
                                             kName, category->name, id, s->coinsCategory ? s->coinsCategory->name : ""));
                    if (s->coinsCategory && !s->coinsCategory->rewards.empty()) {
                        actual = s->coinsCategory;
                        reward = &s->coinsCategory->rewards.front();
                    }
                    break;
                }
            }
            ConcreteCardModel card;
            card.cardType = authored.cardType;
            card.id = id;
            // The category that really supplied the reward, which may be a later one in the chain.
            // The counts stay under the authored category.
            card.rewardCategoryModel = actual;
            if (reward) card.rewardModel = *reward;
            card.isClaimed = claimed;
            day.cards.push_back(card);
            ++dayCounts[category];
            // Only a claimed card moves the next day's starting point.
            if (claimed) ++running[category];
        }
        schedule.Days.push_back(std::move(day));
    }
    return schedule;
}

Promise<> DailyRewardsController::TryScheduleNotification() {
    if (!isEnabled) return Promise<>::Resolved();
    const DailyRewardsSettingsModel* s = Settings();
    if (!s) return Promise<>::Resolved();
    // No notification service: the reminder is worked out and logged, never posted.
    const int64_t delay = static_cast<int64_t>(s->notificationOffsetHours * 3600.f);
    const DateTime at = DateTime::Now().AddSeconds(delay);
    Debug::LogVerbose(Format("[{0}] Reminder \"{1}\" due at {2} (in {3} s), not posted", kName, s->notificationTitle, at.ToString(), delay));
    return Promise<>::Resolved();
}

void DailyRewardsController::DebugIncrementCurrentDay() {
    int64_t start = 0;
    if (!persistenceController.TryGetLong("streakStart", start) || start < 0 || start > kLatestInstant)
        start = DateTime::Now().unixSeconds;
    // One day past the expected date, so CalculateStreak sees exactly 1 day and moves on. Started
    // on 1 March with a length of 2, it is handed 4 March.
    const DateTime date = DateTime::FromUnixSeconds(start).AddDays(persistenceController.GetInt("streakLength", 0) + 1);
    CalculateStreak(date);
    Debug::Log(Format("[{0}] Current day = {1}", kName, currentDay));
}

void DailyRewardsController::DebugResetStreak() { ResetStreak(true); }

void DailyRewardsController::RegisterDebugOptions() {
    // Each option looks up the controller when it is pressed, so it does nothing while none exists
    // and holds no pointer to one already destroyed.
    DebugOptions::Register("Daily rewards: next day", [] {
        if (DailyRewardsController* c = Instance()) c->DebugIncrementCurrentDay();
    });
    DebugOptions::Register("Daily rewards: reset streak", [] {
        if (DailyRewardsController* c = Instance()) c->DebugResetStreak();
    });
    DebugOptions::Register("Daily rewards: open overview", [] {
        if (DailyRewardsController* c = Instance()) c->OpenOverviewScreen();
    });
}
