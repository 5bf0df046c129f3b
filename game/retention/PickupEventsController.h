// Pickup events: timed collection events. While an event runs (24 h by
// default) one themed collectible can appear in a level; a ball that
// touches it collects it. With the required count reached, the next main
// menu completes the event with a reward card; the next event starts after
// a delay (23 h by default). An event that runs out fails, and the next is
// scheduled. Time is looked at only on main-menu entries.
//
// A scene singleton of the game scene; the level run's PickupEventsHandler
// switches it on (flag PickupEvents) and routes the game states to it.
// Stored state: PickupEventsPersistenceController ("Ostrel_PickupEvents_*"),
// timestamps as whole Unix seconds in decimal text.
//
// Mended rules:
//   - "EventStart" is sent once per event start, the very first one too;
//   - a stored start further ahead than any schedule puts it (more than
//     eventDelayHours) means the clock went back: a warning, and the current
//     event restarts now with its index, count and claims kept;
//   - a stored timestamp that is not a decimal number is one error naming
//     the key and its text, and reads as now;
//   - the event's reward skips skins already owned (ending at the coins);
//   - the claim and the completion are one store transaction, so a crash
//     between them cannot grant the next reward for the same event.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/promise/Promise.h"
#include "game/foundation/SingletonMB.h"
#include "game/publishing/AnalyticsProvider.h"
#include "game/publishing/EventProperties.h"
#include "game/retention/ConcreteCardModel.h"
#include "game/retention/EventModel.h"
#include "game/retention/PickupEventsPersistenceController.h"
#include "game/retention/PickupEventsSettingsModel.h"

class Collider2D;
class CollectibleView;
class PickupEventsChooseRewardScreen;
class PickupEventsGameplayScreen;
class PickupEventsMainMenuScreen;
class RewardHandler;

class PickupEventsController : public SingletonMB<PickupEventsController> {
public:
    static constexpr const char* EventStartTrackId = "EventStart";
    static constexpr const char* EventCompletedTrackId = "EventCompleted";
    static constexpr const char* EventFailedTrackId = "EventFailed";
    static constexpr const char* EventNumberPropertyId = "EventNumber";
    static inline const std::vector<AnalyticsProvider> AnalyticsProviders = {
        AnalyticsProvider::GameAnalytics, AnalyticsProvider::OstrelAnalytics, AnalyticsProvider::FirebaseAnalytics};

    Ref<RewardHandler> rewardHandler;
    std::shared_ptr<const PickupEventsSettingsModel> settingsModel;
    Ref<PickupEventsMainMenuScreen> mainMenuScreen;
    Ref<PickupEventsGameplayScreen> gameplayScreen;
    Ref<PickupEventsChooseRewardScreen> chooseRewardScreen;
    PickupEventsPersistenceController persistenceController;
    bool isMainMenuOpen = false;

    bool IsEnabled() const { return m_IsEnabled; }
    // Switching on with settings that lack events, cards or required counts
    // is one error, and the feature stays off.
    void SetIsEnabled(bool enabled);
    const PickupEventsSettingsModel* Settings() const { return settingsModel.get(); }
    // The current theme; null until a running event has been seen.
    const EventModel* CurrentEvent() const { return m_HasEvent ? &m_EventModel : nullptr; }

    int CollectiblesRequired() const;
    EventProperties GetEventProperties() const;
    Promise<> OnEnterMainMenu(std::function<void()> callback = {});
    Promise<> OnExitMainMenu(std::function<void()> callback = {});
    long long CalculateEventTimeRemainingSeconds();
    void ScheduleNewEvent(bool relativeToLastOpened);
    void ScheduleEventNotification(long long start);
    Promise<> RequestNotificationAccess();
    void OnLevelLoaded(int level);
    void OnCollectibleTriggerEnter(CollectibleView* view, Collider2D* collider);
    Promise<> TryCompleteEvent();
    std::vector<ConcreteCardModel> GetCardForCurrentEvent();
    void OnClaimReward(const ConcreteCardModel& card, bool isFreeReward);
    void CompleteEvent();
    void DebugCompleteEvent();

    // A stored timestamp, or now when absent or unreadable (the latter is
    // one error naming the key and its text).
    long long ReadTimestamp(const char* key, long long now);

    void Start() override;
    void OnDestroySpecific() override;

    // The controller and its three screens in the current scene.
    static PickupEventsController* Create();
    static void RegisterGallery();
    static void RegisterDebugOption();

private:
    void Track(const char* event);
    // The stored part of a completion: counts, index, next start.
    void CompleteEventState();
    void ClearCollectibles();
    long long Now() const;
    long long DelaySeconds() const;

    bool m_IsEnabled = false;
    bool m_HasEvent = false;
    bool m_CompletedWithClaim = false;
    bool m_ClaimFailed = false;
    EventModel m_EventModel;
    Ref<CollectibleView> m_Active;
};
