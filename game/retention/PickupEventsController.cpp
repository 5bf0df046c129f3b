/*
 * Runs a repeating timed event in which the player collects pickups in levels to earn a reward
 * card. Entering the main menu drives the schedule: it starts, expires or rewinds the event, then
 * shows the bar or, once the count has reached its goal, the reward screen. Each level loaded
 * during an event arms one pickup, and catching it raises the stored count. Claiming the card
 * grants the reward and schedules the next event. The schedule, count and claims live in the
 * persistence controller, so they outlast the scene, while m_HasEvent and m_EventModel are set
 * again by a menu entry.
 */
#include "game/retention/PickupEventsController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Localization.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/CardView.h"
#include "game/retention/ChooseRewardView.h"
#include "game/retention/CollectibleController.h"
#include "game/retention/CollectibleView.h"
#include "game/retention/AbstractCollectibleHandler.h"
#include "game/retention/PickupEventsChooseRewardScreen.h"
#include "game/retention/PickupEventsGameplayScreen.h"
#include "game/retention/PickupEventsMainMenuScreen.h"
#include "game/retention/PickupEventsProgressView.h"
#include "game/retention/RewardHandler.h"
#include "game/retention/TimeController.h"
#include "game/shop/ShopManager.h"
#include "game/shop/SkinPainter.h"

namespace {
constexpr const char* kName = "PickupEventsController";
using K = PickupEventsPersistenceController;
}  // namespace

long long PickupEventsController::Now() const { return TimeController::GetCurrentLocalTime().time.unixSeconds; }

// The wait between events in seconds: 0.5 hours give 1800. Without settings it is 23 hours, or
// 82800.
long long PickupEventsController::DelaySeconds() const {
    return settingsModel ? std::llround(static_cast<double>(settingsModel->eventDelayHours) * 3600.0) : 23 * 3600;
}

void PickupEventsController::SetIsEnabled(bool enabled) {
    if (enabled && settingsModel) {
        if (std::string missing = settingsModel->MissingForEvents(); !missing.empty()) {
            Debug::LogError(Format("[{0}] The pickup events' settings give no {1}; the events stay off", kName, missing));
            enabled = false;
        }
    }
    // Enabled therefore implies that settings were present, and OnEnterMainMenu relies on that
    // when it reads the event list without a null check.
    m_IsEnabled = enabled && settingsModel;
}

// The goal for the current event. Past the end of the list the last entry keeps applying: with
// goals 5, 8, 12 and event index 7 it is 12. The events and cards themselves wrap around instead.
// The result is at least 1, so a fresh count of 0 can never complete an event.
int PickupEventsController::CollectiblesRequired() const {
    if (!settingsModel || settingsModel->collectiblesRequired.empty()) return 1;
    const auto& list = settingsModel->collectiblesRequired;
    const int index = std::clamp(persistenceController.GetInt(K::EventIndex, 0), 0, static_cast<int>(list.size()) - 1);
    return std::max(1, list[static_cast<size_t>(index)]);
}

// Numbered from 1 and read from the store at the time of the call, so an event must be tracked
// before ScheduleNewEvent raises the index, or it is reported under the next event's number.
EventProperties PickupEventsController::GetEventProperties() const {
    return {{EventNumberPropertyId, persistenceController.GetInt(K::EventIndex, 0) + 1}};
}

void PickupEventsController::Track(const char* event) {
    const EventProperties properties = GetEventProperties();
    Tavlor::TrackCustomEvent(event, &properties, nullptr, &AnalyticsProviders, nullptr);
}

// Reads a stored time in seconds. A missing key gives `now` and stores nothing; an unreadable
// value gives `now` and is overwritten, so that later reads agree and the error is not repeated.
long long PickupEventsController::ReadTimestamp(const char* key, long long now) {
    int64_t value = 0;
    std::string text;
    if (persistenceController.TryGetLong(key, value, &text)) return value;
    if (persistenceController.HasKey(key)) {
        // Said once: now takes its place.
        Debug::LogError(Format("[{0}] \"{1}\" holds \"{2}\", which is not a decimal timestamp; it reads as now", kName,
                               persistenceController.GetKey(key), text));
        persistenceController.SetLong(key, now);
    }
    return now;
}

// Zero or less means the event has run out. Before the start the result exceeds the duration: with
// 86400 seconds and a start 3600 ahead it is 90000, so a waiting event never counts as expired.
long long PickupEventsController::CalculateEventTimeRemainingSeconds() {
    const long long now = Now();
    const long long start = ReadTimestamp(K::EventStartTimestamp, now);
    const long long duration = settingsModel ? settingsModel->EventDurationSeconds() : 86400;
    return duration - (now - start);
}

// The order of the steps matters: first a clock that moved back is repaired, then the very first
// event is made, then expiry is handled, and only after that are the start and the first visit
// looked at, on values the earlier steps may have rewritten. A second call before OnExitMainMenu
// does nothing. The callback runs after the last step, which for a reward means after its screen
// has closed.
Promise<> PickupEventsController::OnEnterMainMenu(std::function<void()> callback) {
    if (!m_IsEnabled || isMainMenuOpen) return Promise<>::Resolved();
    long long now = Now();
    isMainMenuOpen = true;
    auto& store = persistenceController;

    // A start further ahead than any schedule puts it: the clock went back.
    // The event restarts now, keeping its index, count and claims.
    if (store.GetBool(K::IsFirstEventScheduled, false)) {
        const long long start = ReadTimestamp(K::EventStartTimestamp, now);
        // ScheduleNewEvent puts a start at most one delay after the time it counts from. With a
        // delay of 82800 seconds, a start 90000 ahead cannot come from the present clock, while
        // one 80000 ahead is an ordinary wait.
        if (start - now > DelaySeconds()) {
            Debug::LogWarning(Format("[{0}] The event's start lies {1}s ahead of now: the clock moved back; the event restarts now",
                                     kName, start - now));
            store.SetLong(K::EventStartTimestamp, now);
            store.SetBool(K::IsFirstTimeVisitingEvent, false);
            // ScheduleNewEvent(true) counts from this stamp; one left by the old clock would put
            // the next start too far ahead.
            store.SetLong(K::LastAppOpenTimestamp, now);
        }
    }
    long long remaining = CalculateEventTimeRemainingSeconds();

    if (!store.GetBool(K::IsFirstEventScheduled, false)) {
        // The very first event starts now and is visited now: one "EventStart".
        store.SetLong(K::EventStartTimestamp, now);
        store.SetInt(K::EventIndex, store.GetInt(K::EventIndex, 0));
        store.SetBool(K::IsFirstEventScheduled, true);
        store.SetBool(K::IsFirstTimeVisitingEvent, false);
        // Taken again because the start has just been rewritten; the later steps show and log this
        // value.
        remaining = CalculateEventTimeRemainingSeconds();
        ScheduleEventNotification(now);
        Track(EventStartTrackId);
    }

    if (remaining <= 0) {
        // Tracked before the new schedule, while the index still names the event that failed.
        Track(EventFailedTrackId);
        ScheduleNewEvent(true);
        remaining = CalculateEventTimeRemainingSeconds();
    } else if (!store.GetBool(K::IsNotificationScheduled, false)) {
        // Catches up when the permission was given only after this event had been scheduled.
        ScheduleEventNotification(ReadTimestamp(K::EventStartTimestamp, now));
    }

    const long long start = ReadTimestamp(K::EventStartTimestamp, now);
    if (now < start) {
        Debug::Log(Format("[{0}] Event has not yet started ({1}s remaining)", kName, static_cast<double>(start - now)));
        return Promise<>::Resolved();
    }

    // The first visit after a waited start rewinds the clock, so the player gets the whole
    // duration. With a 24 hour event that began 7 hours ago, 17 hours would be left; after the
    // rewind it is 24 again.
    if (store.GetBool(K::IsFirstTimeVisitingEvent, true)) {
        store.SetLong(K::EventStartTimestamp, now);
        store.SetBool(K::IsFirstTimeVisitingEvent, false);
        remaining = CalculateEventTimeRemainingSeconds();
        ScheduleEventNotification(now);
        Track(EventStartTrackId);
        Debug::Log(std::string("[") + kName + "] User visiting this event for the first time; rewinding event duration");
    }

    const auto& events = settingsModel->events;
    // The index grows without end and wraps here: with 4 events, index 5 picks the entry at 1.
    m_EventModel = events[static_cast<size_t>(store.GetInt(K::EventIndex, 0)) % events.size()];
    m_HasEvent = true;
    Debug::Log(Format("[{0}] Time left for event: {1}s", kName, remaining));

    Promise<> step;
    const int required = CollectiblesRequired();
    // Below the goal the menu shows the bar and the countdown; from the goal on, the reward takes
    // their place.
    if (store.GetInt(K::CollectibleCount, 0) < required) {
        if (PickupEventsMainMenuScreen* screen = mainMenuScreen) {
            if (screen->progressView) {
                screen->progressView->SetEvent(m_EventModel);
                screen->progressView->SetProgress(store.GetInt(K::CollectibleCount, 0), required, true);
            }
            screen->SetCountdown(static_cast<double>(remaining));
            screen->Show(true);
        }
        step = Promise<>::Resolved();
    } else {
        step = TryCompleteEvent();
    }
    // Written only now, since ScheduleNewEvent(true) above has to see the stamp of the previous
    // visit.
    store.SetLong(K::LastAppOpenTimestamp, now);
    store.Save();
    return step
        .Then([callback] {
            if (callback) callback();
        })
        .Catch([](const PromiseError& e) { Debug::LogError(std::string("[") + kName + "] " + e.message()); });
}

// Reopens the way for OnEnterMainMenu, which ignores calls while the menu counts as open. The
// event stays known, so OnLevelLoaded can still place its pickup.
Promise<> PickupEventsController::OnExitMainMenu(std::function<void()> callback) {
    if (!m_IsEnabled || !isMainMenuOpen) return Promise<>::Resolved();
    if (PickupEventsMainMenuScreen* screen = mainMenuScreen) screen->Show(false);
    isMainMenuOpen = false;
    if (callback) callback();
    return Promise<>::Resolved();
}

// Resets the count, moves to the next event and sets its start one delay after the last menu visit
// or after now. A failed event counts from the last visit, so time spent away is part of the wait:
// with a delay of 23 hours and a last visit at hour 0, a return at hour 30 starts the next event
// at once, while a last visit at hour 20 puts it at hour 43.
void PickupEventsController::ScheduleNewEvent(bool relativeToLastOpened) {
    auto& store = persistenceController;
    const long long now = Now();
    store.SetInt(K::CollectibleCount, 0);
    store.SetBool(K::IsFirstTimeVisitingEvent, true);
    store.SetInt(K::EventIndex, store.GetInt(K::EventIndex, 0) + 1);
    const long long base = relativeToLastOpened ? ReadTimestamp(K::LastAppOpenTimestamp, now) : now;
    long long start = base + DelaySeconds();
    store.SetLong(K::EventStartTimestamp, start);
    // The start has already passed, so the event begins now and counts as visited; otherwise
    // OnEnterMainMenu would track a second start.
    if (now > start) {
        start = now;
        store.SetLong(K::EventStartTimestamp, start);
        store.SetBool(K::IsFirstTimeVisitingEvent, false);
        Track(EventStartTrackId);
    }
    ScheduleEventNotification(start);
    store.Save();
}

void PickupEventsController::ScheduleEventNotification(long long /*start*/) {
    // No notification is posted; with the player's permission the start is
    // recorded as scheduled.
    if (persistenceController.GetBool(K::HasNotificationAuthorization, false))
        persistenceController.SetBool(K::IsNotificationScheduled, true);
}

// Records the permission without asking the system. ScheduleEventNotification reads it from then
// on, and so does the next menu entry.
Promise<> PickupEventsController::RequestNotificationAccess() {
    if (!m_IsEnabled) return Promise<>::Resolved();
    Debug::Log(std::string("[") + kName + "] Notification auth granted");
    persistenceController.SetBool(K::HasNotificationAuthorization, true);
    return Promise<>::Resolved();
}

// Arms one random pickup of the loaded level with the current event's graphic. Nothing happens
// until a menu entry has found a running event, or when the level offers no pickup.
void PickupEventsController::OnLevelLoaded(int /*level*/) {
    if (!m_IsEnabled || !m_HasEvent) return;
    CollectibleController* registry = CollectibleController::Instance();
    CollectibleView* view = registry ? registry->GetRandomCollectible() : nullptr;
    if (!view) return;
    m_Active = view;
    view->TriggerEnter.Add(this, [this](CollectibleView* v, Collider2D* c) { OnCollectibleTriggerEnter(v, c); });
    view->SetGraphic(m_EventModel.type);
    view->SetEnabled(true);
}

// Counts a pickup when the handler accepts the collider; any other contact leaves it in place,
// still armed.
void PickupEventsController::OnCollectibleTriggerEnter(CollectibleView* view, Collider2D* collider) {
    CollectibleController* registry = CollectibleController::Instance();
    AbstractCollectibleHandler* handler = registry ? registry->CollectibleHandler() : nullptr;
    if (!view || !handler || !handler->IsPickupCollectedWithCollision(collider)) return;
    // Unhooked before anything else, so that further contacts with the same pickup are not counted
    // again.
    view->TriggerEnter.Clear();
    view->SetCollected();
    handler->DoHaptics();
    const int count = persistenceController.GetInt(K::CollectibleCount, 0);
    const int required = CollectiblesRequired();
    if (PickupEventsGameplayScreen* screen = gameplayScreen) {
        if (screen->progressView) {
            screen->progressView->SetEvent(m_EventModel);
            // The bar is first put at the old count, then animated to the new one: with 2 of 5
            // stored it stands at 2 and moves to 3.
            screen->progressView->SetProgress(count, required, true);
        }
        screen->PlayProgressIncrease(count + 1, m_EventModel, view->transform()->position())
            .Catch([](const PromiseError& e) { Debug::LogError(std::string("[") + kName + "] " + e.message()); });
    }
    // Stored without waiting for the animation, so leaving the level during it does not lose the
    // pickup.
    persistenceController.SetInt(K::CollectibleCount, count + 1);
    persistenceController.Save();
}

// Deals the reward once the count has reached its goal. The claim and the close arrive separately:
// ClaimReward calls OnClaimReward, which stores the reward together with the completion, and the
// screen's promise then calls CompleteEvent, which finishes what the claim has not.
Promise<> PickupEventsController::TryCompleteEvent() {
    if (persistenceController.GetInt(K::CollectibleCount, 0) < CollectiblesRequired()) return Promise<>::Resolved();
    PickupEventsChooseRewardScreen* screen = chooseRewardScreen;
    if (!screen || !screen->chooseRewardView) {
        // No screen to show the reward on: the event completes with the card
        // granted, so nothing is lost.
        for (const ConcreteCardModel& card : GetCardForCurrentEvent()) OnClaimReward(card, true);
        CompleteEvent();
        return Promise<>::Resolved();
    }
    ChooseRewardView* view = screen->chooseRewardView;
    view->showTutorial = true;
    // The view is dealt before it first shows (its Awake has not run yet).
    if (!view->settings) view->settings = &CardView::Settings();
    // One free turn, so this card can be taken without a video, unlike the free gift's.
    view->SetCards(GetCardForCurrentEvent(), 1);
    if (screen->progressView) {
        screen->progressView->SetEvent(m_EventModel);
        // Back to empty at once; the screen reads the goal from the bar and fills it from here.
        screen->progressView->SetProgress(0, CollectiblesRequired(), true);
    }
    screen->hideDelay = settingsModel ? settingsModel->hideDelay : 0.2f;
    // Both flags describe this showing only; one left over would make CompleteEvent skip or
    // misjudge the completion.
    m_CompletedWithClaim = false;
    m_ClaimFailed = false;
    view->ClaimReward.Add(this, [this](const ConcreteCardModel& card, bool free) { OnClaimReward(card, free); });
    Ref<PickupEventsController> self = this;
    Ref<PickupEventsChooseRewardScreen> shown(screen);
    // The reward screen waits behind any card screen already up over the
    // menu, and holds the queue until it closes.
    PopupService* popups = PopupService::Instance();
    Promise<> turn = popups ? popups->Reserve(PickupEventsChooseRewardScreen::kCanvasName, screen) : Promise<>::Resolved();
    return turn.Then(this, [shown] { return shown ? shown->Show(true) : Promise<>::Rejected("the reward screen is gone"); })
        .Then(this, [self] {
            if (!self) return;
            if (PickupEventsChooseRewardScreen* s = self->chooseRewardScreen) {
                // The handler is added anew at each reward, so one left here would grant the next
                // card twice.
                if (s->chooseRewardView) s->chooseRewardView->ClaimReward.Clear();
            }
            self->CompleteEvent();
            if (PickupEventsChooseRewardScreen* s = self->chooseRewardScreen) s->Show(false);
            // Frees the place taken by Reserve, so that the popups waiting behind this screen can
            // open.
            if (PopupService* p = PopupService::Instance()) p->Release(PickupEventsChooseRewardScreen::kCanvasName);
        });
}

// Builds the card for the current event, or none when the schedule or its category is missing. The
// schedule picks the category by event index, while the count of claims picks where the search for
// a reward begins. With 2 claims, rewards 2, 3, 4 and so on are tried until the handler reports
// one available; without a handler the first is taken.
std::vector<ConcreteCardModel> PickupEventsController::GetCardForCurrentEvent() {
    if (!settingsModel || settingsModel->cardSchedule.empty()) return {};
    const auto& schedule = settingsModel->cardSchedule;
    const CardModel& card = schedule[static_cast<size_t>(persistenceController.GetInt(K::EventIndex, 0)) % schedule.size()];
    if (!card.rewardCategoryType) return {};
    // Skins already owned are skipped, as the daily schedule does: the walk
    // goes on along the categories and ends at the last one (the coins).
    int total = 0;
    // Bounds the search by the length of the category chain: categories of 4 and 1 rewards give 5
    // + 2 = 7, so at most 8 tries. The cap of 100000 ends the sum even if a chain leads back into
    // itself.
    for (const RewardCategoryModel* c = card.rewardCategoryType; c && total < 100000; c = c->useWhenFinished)
        total += static_cast<int>(c->rewards.size()) + 1;
    RewardHandler* handler = rewardHandler;
    const int claimed = persistenceController.GetInt(K::RewardsClaimed, 0);
    ConcreteCardModel concrete;
    concrete.cardType = card.cardType;
    for (int i = 0; i <= total; ++i) {
        std::string id;
        const RewardCategoryModel* actual = nullptr;
        const RewardModel& reward = card.rewardCategoryType->Get(claimed + i, id, actual);
        // The category the reward was really found in, which may be a later one than the schedule
        // names; OnClaimReward unlocks through it.
        concrete.rewardCategoryModel = actual;
        concrete.rewardModel = reward;
        if (!handler || handler->IsRewardAvailable(reward)) break;
    }
    // The card face: the skin's picture and name, or the coins.
    RewardModel& r = concrete.rewardModel;
    if (concrete.rewardCategoryModel && concrete.rewardCategoryModel->rewardType == "Coins") {
        // Only blanks are filled: an icon or text given in the data is kept.
        if (r.icon.empty()) r.icon = "icon_coin";
        if (r.text.empty()) r.text = Localization::GetPlural("Rewards.Coins", r.intData);
    } else if (ShopManager* shop = ShopManager::Instance()) {
        if (const Item* item = shop->GetItem(r.stringData)) {
            if (r.icon.empty()) r.icon = SkinPainter::SpriteFor(*item);
            if (r.text.empty()) r.text = item->Name;
        }
    }
    return {concrete};
}

// Grants the card and, on the first claim that reaches the goal, completes the event in the same
// batch. Without that, a stop between the two writes could leave the reward granted and the event
// still open to be claimed again.
void PickupEventsController::OnClaimReward(const ConcreteCardModel& card, bool /*isFreeReward*/) {
    // The reward, the claim count and the event's completion are stored
    // together or not at all.
    PlayerPrefs::Batch batch;
    if (RewardHandler* handler = rewardHandler; handler && card.rewardCategoryModel)
        handler->UnlockReward(*card.rewardCategoryModel, card.rewardModel);
    persistenceController.SetInt(K::RewardsClaimed, persistenceController.GetInt(K::RewardsClaimed, 0) + 1);
    // Read before CompleteEventState sets the count back to 0. The flag stops a second claim in
    // the same showing from completing the next event.
    const bool completing = !m_CompletedWithClaim && persistenceController.GetInt(K::CollectibleCount, 0) >= CollectiblesRequired();
    if (completing) CompleteEventState();
    const bool stored = batch.Commit();
    // Set only after the commit: CompleteEvent takes it as proof that the completion is stored.
    if (completing && stored) m_CompletedWithClaim = true;
    // A claim that did not reach the store leaves the event to complete at
    // the next menu entry, with the same reward.
    if (!stored) m_ClaimFailed = true;
    persistenceController.Save();
}

// Tracks first, because ScheduleNewEvent raises the index that the event number is read from.
void PickupEventsController::CompleteEventState() {
    Track(EventCompletedTrackId);
    persistenceController.SetInt(K::CollectibleCount, 0);
    ScheduleNewEvent(false);
}

// Runs when the reward screen has closed, or directly after the grant when there is no screen.
// After a failed claim it leaves the event as it was; after a stored one only the clean-up
// remains.
void PickupEventsController::CompleteEvent() {
    if (m_ClaimFailed) {
        m_ClaimFailed = false;
        return;
    }
    // The screen closed without a claim: the event still ends and the next one is scheduled.
    if (!m_CompletedWithClaim) {
        PlayerPrefs::Batch batch;
        CompleteEventState();
    }
    m_CompletedWithClaim = false;
    persistenceController.Save();
    ClearCollectibles();
}

// Removes the finished event's pickups from the scene, then empties the registry so that it keeps
// no references to destroyed views.
void PickupEventsController::ClearCollectibles() {
    CollectibleController* registry = CollectibleController::Instance();
    if (!registry) return;
    for (const Ref<CollectibleView>& view : registry->Collectibles())
        if (view) Destroy(view->gameObject());
    registry->Clear();
}

void PickupEventsController::DebugCompleteEvent() {
    persistenceController.SetInt(K::CollectibleCount, CollectiblesRequired());
    persistenceController.Save();
}

// Start and OnDestroySpecific form a pair: the registry is an object of its own, so a handler left
// in it could be called after this controller is gone.
void PickupEventsController::Start() {
    if (CollectibleController* registry = CollectibleController::Instance())
        registry->LevelLoad.Add(this, [this](int level) { OnLevelLoaded(level); });
}

void PickupEventsController::OnDestroySpecific() {
    if (CollectibleController* registry = CollectibleController::Instance()) registry->LevelLoad.RemoveAll(this);
}

// Builds the controller with its three screens. The registry is made first if the scene has none,
// so that Start finds it to subscribe to. An existing reward handler is shared rather than
// doubled.
PickupEventsController* PickupEventsController::Create() {
    GameObject* root = GameObject::Create("PickupEventsController");
    if (!CollectibleController::Instance()) GameObject::Create("CollectibleController")->AddComponent<CollectibleController>();
    auto* c = root->AddComponent<PickupEventsController>();
    c->settingsModel = PickupEventsSettingsModel::Current();
    c->rewardHandler = RewardHandler::Instance() ? RewardHandler::Instance() : root->AddComponent<RewardHandler>();
    c->mainMenuScreen = PickupEventsMainMenuScreen::Create();
    c->gameplayScreen = PickupEventsGameplayScreen::Create();
    c->chooseRewardScreen = PickupEventsChooseRewardScreen::Create();
    // Without settings the screens keep their own default timings. The reward screen's hideDelay
    // is not set here but at each reward, in TryCompleteEvent.
    if (const auto& s = c->settingsModel) {
        for (PickupEventsProgressView* v : {c->mainMenuScreen->progressView.get(), c->gameplayScreen->progressView.get(),
                                            c->chooseRewardScreen->progressView.get()})
            if (v) v->progressDuration = s->progressDuration;
        c->gameplayScreen->showHideDuration = s->showHideDuration;
        c->gameplayScreen->hideDelay = s->hideDelay;
        c->gameplayScreen->pickupScaleUpDuration = s->pickupScaleUpDuration;
        c->gameplayScreen->movePickupToBarDuration = s->movePickupToBarDuration;
        c->gameplayScreen->pickupScale = s->pickupScale;
    }
    return c;
}

void PickupEventsController::RegisterDebugOption() {
    // The event's count reaches its goal; the next main menu completes it.
    DebugOptions::Register("Pickup events: complete the event", [] {
        if (PickupEventsController* c = Instance()) c->DebugCompleteEvent();
    });
}

void PickupEventsController::RegisterGallery() {
    // The panels through the controller's own entry, on a fresh store.
    auto enter = [](std::string& error, int collected) {
        PickupEventsController* c = Instance();
        if (!c) {
            error = "the game scene has no pickup events";
            return false;
        }
        c->SetIsEnabled(true);
        if (!c->IsEnabled()) {
            error = "the pickup events' settings are incomplete";
            return false;
        }
        // Leaves first in case the scene has already entered the menu, as a second entry would be
        // ignored. The entry that follows sets up the event; the count is then written and the
        // menu entered again to show it.
        c->OnExitMainMenu();
        c->OnEnterMainMenu();
        c->OnExitMainMenu();
        // A negative number stands for the full goal, which makes the next entry deal the reward.
        c->persistenceController.SetInt(K::CollectibleCount, collected >= 0 ? collected : c->CollectiblesRequired());
        c->OnEnterMainMenu();
        // The reward needs the longer run: its pause, the bar's fill and the card come one after
        // another.
        Engine::RunHeadless(collected >= 0 ? 30 : 300);
        return true;
    };
    // The play panel, as a catch fills the bar.
    auto play = [enter](std::string& error) {
        if (!enter(error, 3)) return false;
        PickupEventsController* c = Instance();
        c->OnExitMainMenu();
        if (!c->gameplayScreen || !c->CurrentEvent()) {
            error = "no play panel or no event running";
            return false;
        }
        c->gameplayScreen->progressView->SetEvent(*c->CurrentEvent());
        c->gameplayScreen->progressView->SetProgress(3, c->CollectiblesRequired(), true);
        c->gameplayScreen->PlayProgressIncrease(4, *c->CurrentEvent(), Vector3(0.f, -10.f, 0.f));
        // The picture comes 0.6 s later: the icon up, the panel in.
        Engine::RunHeadless(4);
        return true;
    };
    GalleryRegistry::Register("PickupEvents", {{"menu", [enter](std::string& e) { return enter(e, 3); }},
                                               {"play", play},
                                               {"reward", [enter](std::string& e) { return enter(e, -1); }}});
}
