// The overview of the five days: a row per day, filled up to the days
// reached, checkmarks on the claimed ones, "Tomorrow" on the next, and the
// cards of each day (face up once claimed). A tap anywhere closes it
// (ClosePath) while its input is not blocked.
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/promise/Promise.h"
#include "game/foundation/SingletonMB.h"
#include "game/retention/ConcreteDayModel.h"

class Button;
class DailyRewardsRowView;
class DailyRewardsSettingsModel;
class FadeAnimationView;
class GameObject;
class UiScaleAnimationView;

class DailyRewardsOverviewScreen : public SingletonMB<DailyRewardsOverviewScreen> {
public:
    static constexpr const char* kCanvasName = "DailyRewardsOverviewScreen";
    static constexpr const char* kClosePath = "DailyRewardsOverviewScreen/Close";

    std::vector<Ref<DailyRewardsRowView>> rowViews;
    Ref<GameObject> blocker;
    Ref<Button> clickToCloseButton;
    Ref<UiScaleAnimationView> showAnimation;
    Ref<FadeAnimationView> backdropAnimation;
    int unlockedDays = 0;
    Promise<> hidePromise;

    void SetDayProgress(int unlocked, int currentDay, int claimedDays, const std::vector<ConcreteDayModel>& days);
    Promise<> AnimateToDay(int day);
    Promise<> Show(bool show);
    Promise<> WaitUntilHidden() { return hidePromise; }
    void BlockInput(bool block);
    bool IsShown() const;

    // The screen's canvas in the scene being built, with one row per day of
    // `settings` (at least five), switched off.
    static DailyRewardsOverviewScreen* Create(const DailyRewardsSettingsModel* settings);
    // Its gallery state (RetentionGallery.cpp).
    static void RegisterGallery();
};
