// The daily rewards' button in the main menu's feature row: a calendar
// that opens the overview (Open, subscribed by the controller). Shown while
// the menu is open with the feature on.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/foundation/SingletonMB.h"

class Button;
class Transform;

class DailyRewardsMainMenuScreen : public SingletonMB<DailyRewardsMainMenuScreen> {
public:
    static constexpr const char* kButtonName = "DailyRewards";
    Event<> Open;
    Ref<Button> dailyRewardButton;

    void SetShown(bool shown);
    bool IsShown() const;

    // The button under `featuresRow` (the main menu's row), hidden.
    static DailyRewardsMainMenuScreen* Create(Transform* featuresRow);
    // Its gallery state (RetentionGallery.cpp).
    static void RegisterGallery();
};
