// The pickup event's reward screen: the event's bar fills, then its reward
// card is dealt; closing it asks for notification access.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/promise/Promise.h"

class ChooseRewardView;
class GameObject;
class PickupEventsProgressView;

class PickupEventsChooseRewardScreen : public Component {
public:
    static constexpr const char* kCanvasName = "PickupEventsReward";
    // The first card's back (a tap turns it) and the close button.
    static constexpr const char* kFirstCardPath =
        "PickupEventsReward/Area/Column/Cards/ChooseRewardView/Column/Cards/Card0/Rotation/Shake/Back";
    static constexpr const char* kOkPath = "PickupEventsReward/Area/Column/Cards/ChooseRewardView/Column/Buttons/Ok";
    Ref<ChooseRewardView> chooseRewardView;
    Ref<PickupEventsProgressView> progressView;
    Ref<GameObject> blocker;
    float hideDelay = 0.2f;

    // Show(true): resolves once the player has closed it. Show(false) hides it.
    Promise<> Show(bool show);
    void OnClose();

    static PickupEventsChooseRewardScreen* Create();

private:
    void OnEnableBlock(bool enableBlock);
    Promise<> m_Closed;
};
