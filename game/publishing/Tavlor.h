// Tavlor: the one door between the game and its publisher's services
// (adverts, analytics, A/B cohorts, privacy consent, start-up). No other code
// talks to an ad network or an analytics service.
//
// This is the local implementation, with fixed answers:
//   - no advert is ever available, and a show request never calls back
//     (unless the settings switch test adverts on: see below);
//   - analytics calls are dropped, but each one is written to the debug log
//     (debug level) with its name and properties, so a designer can read what
//     the game would send;
//   - the cohort and the China switch come from the publisher's settings
//     record (defaults: cohort "", international build);
//   - the privacy question is answered "applicable" at once;
//   - the publisher's start-up finishes on the frame after the start scene
//     asks for it (StartServices), so the configuration gate opens as soon
//     as the launcher is ready; a silent service (SimulateSilentServices)
//     never reports, and the gate then opens through its own 3-second
//     fallback, as it would for a real service that never answers.
//
// Test adverts (the settings' TestAds): every advert is available; a show
// opens a full-screen placeholder (TestAdvertView) for TestAdSeconds of real
// time and calls back when it closes: a rewarded video with true, or false
// when the player pressed Skip; an interstitial keeps one advert per
// TestAdPacingSeconds unless told to ignore the pacing, and a paced-out one
// completes on the next frame with no placeholder, as a real service skips
// it. A show while a placeholder is up waits its turn. Each advert shown is
// logged at info level as "[Tavlor] test advert: <kind> <placement>".
//
// Everything runs on the main thread. Every advert callback runs once, never
// inside the show call. Callbacks given as (object, method) are dropped
// uncalled once their object is destroyed; the show calls take a bare
// function, so a caller that may be gone when the advert closes captures a
// Ref to itself and checks it (the engine's lifetime rule for lambdas).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/publishing/AnalyticsProvider.h"
#include "game/publishing/EventProperties.h"
#include "game/publishing/PublisherSettings.h"

class Tavlor {
public:
    // --- Build and player --------------------------------------------------
    // True for the China build; objects with HideForChina switch off then.
    // Read from the publisher's settings record at every call.
    static bool IsChinaApp();
    // The player's A/B cohort, compared by exact equality with the "AB_"
    // names. Never null; "" is the default group.
    static std::string GetPlayerCohort();
    // Puts the player in another cohort for the rest of the run (the debug
    // panel's cohort option, which then restarts from the launcher).
    static void SetPlayerCohort(const std::string& cohort);

    // --- Start-up ----------------------------------------------------------
    // The callback runs once, when the publisher's services have started; at
    // once, inside this call, when they already have. A null method is ignored.
    template <class C>
    static void SubscribeOnInitFinishedEvent(C* obj, void (C::*method)()) {
        if (!obj || !method) return;
        if (s_InitFinished) { (obj->*method)(); return; }
        InitListeners().Add(obj, method);
    }
    // Removes a callback built from the same object and method; nothing when
    // it is not registered.
    template <class C>
    static void UnSubscribeOnInitFinishedEvent(C* obj, void (C::*method)()) {
        if (!obj || !method) return;
        InitListeners().Remove(obj, method);
    }
    // Start-up listeners waiting for the publisher's services.
    static int InitListenerCount();
    // The entry point a real back end calls when its services have started
    // (after its privacy step): sets the finished flag, then calls every
    // waiting listener once, in registration order.
    static void ReportInitFinished();
    // The start scene asks for the services: the local facade reports its
    // start at the beginning of the next frame (once; later calls and calls
    // after the start do nothing).
    static void StartServices();
    // Tests: behave like a service that never answers (StartServices then
    // reports nothing). Reset puts it back to false.
    static void SimulateSilentServices(bool silent) { s_Silent = silent; }
    static bool IsInitFinished() { return s_InitFinished; }

    // --- Analytics (dropped; logged at debug level) -------------------------
    static void OnGameStarted(const std::string& levelNumber, const EventProperties* eventProperties,
                              const EventProperties* eventContextProperties);
    static void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                               const EventProperties* eventProperties, const EventProperties* eventContextProperties);
    // `type` and `analyticsProviders` may be null.
    static void TrackCustomEvent(const std::string& eventName, const EventProperties* eventProperties, const char* type,
                                 const std::vector<AnalyticsProvider>* analyticsProviders,
                                 const EventProperties* eventContextProperties);

    // --- Adverts (none available locally, unless test adverts are on) -----
    // The callback receives the banner's height in pixels; never called
    // locally. With test adverts a labelled strip along the bottom edge
    // stays up for the run and each callback runs on the next frame.
    static void ShowBanner(std::function<void(float)> onBannerDisplayed);
    // `onComplete` runs when the advert closes (when not null).
    // `interstitialType` is the placement name, or null.
    static void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions, const char* interstitialType);
    static bool IsInterstitialAvailable();
    static bool IsRewardedVideoAvailable();
    // `onComplete(true)` means the reward was earned.
    static void ShowRewardedVideo(std::function<void(bool)> onComplete, const char* rewardedType);
    // Rewarded-video load notifications (availability as argument). With test
    // adverts every video is loaded, so each listener is called once, with
    // true, on the frame after it subscribed; locally nothing is kept.
    template <class C>
    static void SubscribeOnRewardedVideoLoaded(C* obj, void (C::*method)(bool)) {
        if (!obj || !method || !s_Settings.TestAds) return;
        RewardedLoadedListeners().Add(obj, method);
        ArmRewardedLoaded();
    }
    template <class C>
    static void UnSubscribeOnRewardedVideoLoaded(C* obj, void (C::*method)(bool)) {
        if (!obj || !method) return;
        RewardedLoadedListeners(0).Remove(obj, method);
        RewardedLoadedListeners(1).Remove(obj, method);
    }
    // Test adverts: whether a placeholder is up, and how many shows wait
    // behind it.
    static bool IsShowingTestAdvert();
    static int WaitingTestAdverts();
    static void HideCrossPromo();
    // The privacy settings' "withdraw consent": the local facade has no
    // publisher SDK to ask, so it logs a warning saying so.
    static void WithdrawConsent();

    // --- Privacy -----------------------------------------------------------
    // Answers whether the GDPR applies: locally true, at once, inside the
    // call. A null callback is ignored.
    static void RequestGdprApplicability(std::function<void(bool)> callback);

    // --- The publisher's settings record -----------------------------------
    static const PublisherSettings& Settings() { return s_Settings; }
    static void SetSettings(const PublisherSettings& settings) { s_Settings = settings; }

    // Back to the state at launch: defaults, start-up not finished, no
    // listener (tests).
    static void Reset();

private:
    static Event<>& InitListeners();
    // Listeners to call on the next frame (those that subscribed this frame).
    // Two buffers: new subscriptions go to the current one, the other is the
    // one being called; -1 names the current.
    static Event<bool>& RewardedLoadedListeners(int buffer = -1);
    static void ArmRewardedLoaded();
    static inline bool s_InitFinished = false;
    static inline bool s_Silent = false;
    static inline PublisherSettings s_Settings;
};
