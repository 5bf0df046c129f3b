// The daily rewards: a player who opens the main menu on consecutive
// calendar days walks a five-day schedule of reward cards. The controller
// computes the streak from the stored timestamps (local dates of the device
// clock), builds the schedule of concrete cards, opens the overview and the
// card screen and grants the chosen rewards through the reward handler.
//
// The streak never moves backwards: a clock that reads a date before the
// expected one changes nothing (one warning), and the streak goes on once
// the clock is right again. A stored start that cannot be read restarts the
// streak as a broken one. A claim is one store transaction.
#pragma once
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/promise/Promise.h"
#include "game/foundation/SingletonMB.h"
#include "game/publishing/AnalyticsProvider.h"
#include "game/retention/DailyRewardsPersistenceController.h"
#include "game/retention/DailyRewardsSettingsModel.h"
#include "game/retention/ScheduleModel.h"

class AbstractRewardHandler;
class ChooseRewardScreen;
class DailyRewardsMainMenuScreen;
class DailyRewardsOverviewScreen;
class RewardSettingsModel;

class DailyRewardsController : public SingletonMB<DailyRewardsController> {
public:
    static constexpr int TotalDayCount = 5;
    static constexpr const char* DayClaimedTrackId = "DayClaimed";
    static constexpr const char* ClaimRvTrackId = "DailyRewardRVWatched";
    static constexpr const char* DayClaimedPropertyId = "Day";
    static const std::vector<AnalyticsProvider> AnalyticsProviders;
    // Main-menu entries of this process.
    static inline int mainMenuOpenedCount = 0;

    // Looked up in the scene when not set.
    Ref<AbstractRewardHandler> rewardHandler;
    std::shared_ptr<const DailyRewardsSettingsModel> settings;  // DailyRewardsSettingsModel::Current() when not set
    const RewardSettingsModel* rewardSettings = nullptr;
    Ref<DailyRewardsMainMenuScreen> mainMenuScreen;
    Ref<DailyRewardsOverviewScreen> overviewScreen;
    Ref<ChooseRewardScreen> chooseRewardScreen;
    int currentDay = 0;
    bool isEnabled = false;
    bool isMainMenuOpen = false;
    bool initialized = false;
    DailyRewardsPersistenceController persistenceController;

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool enabled) { isEnabled = enabled; }
    const DailyRewardsSettingsModel* Settings();
    const RewardSettingsModel* RewardSettings();

    bool IsCurrentDayClaimable() const;
    bool IsScheduleFinished() const { return currentDay > 4; }
    void Initialize();
    void OnEnterMainMenu(bool isDailyRewardsEnabled);
    void OnExitMainMenu();
    void OpenOverviewScreen();
    Promise<> TryClaimDailyReward(const ScheduleModel& schedule);
    void OnRewardClaimed(const ConcreteCardModel& card, bool isFreeReward);
    void CalculateStreak(const DateTime& now);
    void ResetStreak(bool isStreakBroken);
    ScheduleModel GetCardData();
    bool TryGetAvailableReward(const RewardCategoryModel& category, int index, bool cacheAvailability, const RewardModel*& reward,
                               const RewardCategoryModel*& actualCategory);
    Promise<> TryScheduleNotification();
    void DebugIncrementCurrentDay();
    void DebugResetStreak();

    // Whether the overview's sequence is running (or waits for its turn in
    // the popup queue: it opens once the card screens before it have gone).
    bool IsOverviewOpen() const { return m_OverviewOpen; }
    // The debug panel's two operations (registered once per process).
    static void RegisterDebugOptions();

    void OnDestroySpecific() override;

private:
    void FindScreens();
    void OnMainMenuOpen();
    // The overview and its claim, in the overview's turn.
    Promise<> ShowOverview();
    bool m_OverviewOpen = false;
    bool m_ClaimSubscribed = false;
};
