/*
 * Answers the game's publishing calls locally from one settings record: analytics are formatted
 * and logged, and adverts are either refused or played as placeholders. Work that must not happen
 * inside the caller's own call is left to two engine systems, StartReport for the start-up report
 * and TestAdvertQueue for the adverts, which act at the start of a frame. A show goes through
 * Enqueue and OpenNext to a TestAdvertView, whose closing callback reports the result and opens
 * the next one waiting. Reset destroys the views on screen before it clears the queue that refers
 * to them.
 */
#include "game/publishing/Tavlor.h"

#include <deque>
#include <limits>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/publishing/TestAdvertView.h"
#include "game/publishing/TestBannerView.h"

namespace {
// Reports the local services' start at the beginning of the frame after
// StartServices asked, so the whole start scene exists by then.
class StartReport final : public EngineSystem {
public:
    bool armed = false;
    void OnFrameStart() override {
        if (!armed) return;
        armed = false;
        Tavlor::ReportInitFinished();
    }
    void OnReset() override { armed = false; }
};

StartReport& Reporter() {
    static StartReport* s_Report = [] {
        auto* r = new StartReport();  // never freed: the frame loop keeps a pointer
        Engine::AddSystem(r, -1000);
        return r;
    }();
    return *s_Report;
}

Event<bool>& LoadedBuffer(int which) {
    // Index 0 or 1; s_LoadedCurrent says which one takes new subscriptions, and OnFrameStart
    // empties the other after calling it.
    static Event<bool> buffers[2];
    return buffers[which];
}
int s_LoadedCurrent = 0;  // the buffer new subscriptions go to

// The test adverts' state: calls due on the next frame, the placeholder on
// screen and the shows waiting behind it, and the pacing clock. An engine
// system, so it outlives every scene load (as the placeholder does) and
// Engine::Reset drops it all.
class TestAdvertQueue final : public EngineSystem {
public:
    struct Show {
        bool rewarded;
        std::string placement;
        std::function<void(bool earned)> done;
    };
    std::vector<std::function<void()>> nextFrame;
    std::deque<Show> waiting;
    Ref<TestAdvertView> showing;
    // True from just before a placeholder is created until its closing callback runs; while it is
    // set, other shows stay in waiting.
    bool open = false;
    bool loadedArmed = false;
    int generation = 0;  // a reset drops the calls of placeholders opened before it
    // Minus infinity makes the time since the last interstitial infinite, so the first one is
    // never paced out.
    double lastInterstitial = -std::numeric_limits<double>::infinity();

    void OnFrameStart() override {
        if (loadedArmed) {
            // Listeners that subscribe while these are called go to the other
            // buffer, and are called on the frame after.
            loadedArmed = false;
            // With buffer 0 current, 1 becomes current before buffer 0 is called, so the Clear
            // below cannot drop a listener added during the calls. The flag is lowered first for
            // the same reason: such a listener raises it again for the next frame.
            const int firing = s_LoadedCurrent;
            s_LoadedCurrent = 1 - s_LoadedCurrent;
            LoadedBuffer(firing).Invoke(true);
            LoadedBuffer(firing).Clear();
        }
        std::vector<std::function<void()>> due;
        // Swapped out before running, so a call that queues another leaves it for the next frame
        // and does not change the vector being walked.
        due.swap(nextFrame);
        for (auto& call : due) call();
        // A placeholder destroyed from outside (not closed) drops its call;
        // the next show still gets its turn.
        if (open && !showing) open = false;
        OpenNext();
    }
    void OnReset() override {
        // Placeholders are not destroyed here; a higher generation makes their later closing
        // callback do nothing.
        ++generation;
        nextFrame.clear();
        waiting.clear();
        showing = nullptr;
        open = false;
        loadedArmed = false;
        lastInterstitial = -std::numeric_limits<double>::infinity();
        LoadedBuffer(0).Clear();
        LoadedBuffer(1).Clear();
    }
    void Enqueue(Show show) {
        waiting.push_back(std::move(show));
        OpenNext();
    }
    void OpenNext() {
        if (open || waiting.empty()) return;
        Show show = std::move(waiting.front());
        waiting.pop_front();
        open = true;
        const char* kind = show.rewarded ? "rewarded" : "interstitial";
        Debug::Log(std::string("[Tavlor] test advert: ") + kind + " " + show.placement);
        auto done = std::move(show.done);
        // The duration is read when the placeholder opens, not when the show was requested, so a
        // waiting show uses the settings of that moment.
        showing = TestAdvertView::Open(kind, show.placement, Tavlor::Settings().TestAdSeconds, show.rewarded,
                                       [this, done, opened = generation](bool skipped) {
                                           // A placeholder opened at generation 0 and closed after
                                           // a reset finds 1 here, and must not touch the state of
                                           // a newer show.
                                           if (opened != generation) return;
                                           open = false;
                                           showing = nullptr;
                                           // State is cleared before done runs, so done may
                                           // request another advert: that show joins the back of
                                           // the queue and the oldest waiting one opens first. The
                                           // OpenNext below then returns early if one is already
                                           // up.
                                           if (done) done(!skipped);
                                           OpenNext();
                                       });
    }
};

TestAdvertQueue& Adverts() {
    static TestAdvertQueue* s_Queue = [] {
        auto* q = new TestAdvertQueue();  // never freed: the frame loop keeps a pointer
        Engine::AddSystem(q, -999);
        return q;
    }();
    return *s_Queue;
}

std::string PlacementText(const char* placement) { return placement ? placement : "(no placement)"; }

std::string ProvidersText(const std::vector<AnalyticsProvider>* providers) {
    if (!providers) return "null";
    std::string out = "[";
    for (size_t i = 0; i < providers->size(); ++i) {
        if (i) out += ", ";
        out += AnalyticsProviderName((*providers)[i]);
    }
    return out + "]";
}

std::string PropertiesText(const EventProperties* properties) {
    return properties ? EventPropertiesToText(*properties) : "null";
}

// Stream formatting keeps six significant digits and drops trailing zeros: 150 prints as 150,
// where std::to_string would give 150.000000, and 1234567 prints as 1.23457e+06.
std::string ScoreText(float score) {
    std::ostringstream os;
    os << score;
    return os.str();
}
}  // namespace

Event<>& Tavlor::InitListeners() {
    static Event<> listeners;
    return listeners;
}

bool Tavlor::IsChinaApp() { return !s_Settings.IsGlobalApp; }

std::string Tavlor::GetPlayerCohort() { return s_Settings.PlayerCohort; }

void Tavlor::SetPlayerCohort(const std::string& cohort) {
    s_Settings.PlayerCohort = cohort;
    Debug::Log("[Tavlor] Player cohort set to \"" + cohort + "\"");
}

int Tavlor::InitListenerCount() { return InitListeners().Count(); }

void Tavlor::ReportInitFinished() {
    if (s_InitFinished) return;
    // Set before the listeners run, so one that subscribes during Invoke is called at once and not
    // lost in the Clear, and a nested report returns at the top.
    s_InitFinished = true;
    InitListeners().Invoke();
    InitListeners().Clear();
}

void Tavlor::StartServices() {
    if (s_InitFinished || s_Silent) return;
    Reporter().armed = true;
}

void Tavlor::OnGameStarted(const std::string& levelNumber, const EventProperties* eventProperties,
                           const EventProperties* eventContextProperties) {
    Debug::LogVerbose("[Tavlor] OnGameStarted level=" + levelNumber + " properties=" + PropertiesText(eventProperties) +
                      " context=" + PropertiesText(eventContextProperties));
}

void Tavlor::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                            const EventProperties* eventProperties, const EventProperties* eventContextProperties) {
    Debug::LogVerbose(Format("[Tavlor] OnGameFinished levelComplete={0} score={1} level={2} properties={3} context={4}",
                             levelComplete, ScoreText(score), levelNumber, PropertiesText(eventProperties),
                             PropertiesText(eventContextProperties)));
}

void Tavlor::TrackCustomEvent(const std::string& eventName, const EventProperties* eventProperties, const char* type,
                              const std::vector<AnalyticsProvider>* analyticsProviders,
                              const EventProperties* eventContextProperties) {
    Debug::LogVerbose(Format("[Tavlor] TrackCustomEvent \"{0}\" properties={1} type={2} providers={3} context={4}",
                             eventName, PropertiesText(eventProperties), type ? type : "null",
                             ProvidersText(analyticsProviders), PropertiesText(eventContextProperties)));
}

void Tavlor::ShowBanner(std::function<void(float)> onBannerDisplayed) {
    if (!s_Settings.TestAds) {
        Debug::LogVerbose("[Tavlor] ShowBanner: no banner available");
        return;
    }
    // One strip for the whole run; each request is told its height on the
    // next frame.
    bool made = false;
    TestBannerView* strip = TestBannerView::Open(&made);
    if (made) Debug::Log("[Tavlor] test advert: banner (no placement)");
    if (!onBannerDisplayed) return;
    // The queued call runs a frame later; a strip destroyed by then has no height to give, so the
    // callback is skipped.
    Ref<TestBannerView> shown = strip;
    Adverts().nextFrame.push_back([shown, done = std::move(onBannerDisplayed)] {
        if (shown) done(shown->heightPixels());
    });
}

void Tavlor::ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions, const char* interstitialType) {
    if (!s_Settings.TestAds) {
        Debug::LogVerbose(Format("[Tavlor] ShowInterstitial {0} ignoreConditions={1}: no advert available",
                                 interstitialType ? interstitialType : "null", ignoreConditions));
        return;
    }
    TestAdvertQueue& adverts = Adverts();
    const double now = Time::realtimeSinceStartup();
    // With 30 seconds of pacing and the last advert at 100, a request at 120 is paced out and one
    // at 130 goes through, since 30 is not below 30.
    if (!ignoreConditions && now - adverts.lastInterstitial < s_Settings.TestAdPacingSeconds) {
        Debug::LogVerbose("[Tavlor] ShowInterstitial " + PlacementText(interstitialType) + ": paced out");
        if (onComplete) adverts.nextFrame.push_back(std::move(onComplete));
        return;
    }
    // The clock starts at the request, even if the show has to wait, and a show that ignored the
    // pacing restarts it too.
    adverts.lastInterstitial = now;
    adverts.Enqueue({false, PlacementText(interstitialType), [onComplete = std::move(onComplete)](bool) {
                         if (onComplete) onComplete();
                     }});
}

bool Tavlor::IsInterstitialAvailable() { return s_Settings.TestAds; }
bool Tavlor::IsRewardedVideoAvailable() { return s_Settings.TestAds; }

void Tavlor::ShowRewardedVideo(std::function<void(bool)> onComplete, const char* rewardedType) {
    if (!s_Settings.TestAds) {
        Debug::LogVerbose(Format("[Tavlor] ShowRewardedVideo {0}: no video available", rewardedType ? rewardedType : "null"));
        return;
    }
    Adverts().Enqueue({true, PlacementText(rewardedType), std::move(onComplete)});
}

bool Tavlor::IsShowingTestAdvert() { return Adverts().open; }
int Tavlor::WaitingTestAdverts() { return static_cast<int>(Adverts().waiting.size()); }

// A negative index picks the buffer taking subscriptions now; unsubscribing names both, because a
// listener may sit in either.
Event<bool>& Tavlor::RewardedLoadedListeners(int buffer) { return LoadedBuffer(buffer < 0 ? s_LoadedCurrent : buffer); }
void Tavlor::ArmRewardedLoaded() { Adverts().loadedArmed = true; }

void Tavlor::HideCrossPromo() { Debug::LogVerbose("Hide promo from custom Behavior"); }

void Tavlor::WithdrawConsent() { Debug::LogWarning("[Tavlor] WithdrawConsent: the publisher SDK is not ready"); }

void Tavlor::RequestGdprApplicability(std::function<void(bool)> callback) {
    if (callback) callback(true);
}

void Tavlor::Reset() {
    s_InitFinished = false;
    s_Silent = false;
    Reporter().armed = false;
    // The views go first, because OnReset forgets the placeholder; raising the generation there
    // also silences its callback if it closes late.
    if (TestAdvertView* view = Adverts().showing.get()) Object::Destroy(view->gameObject());
    if (TestBannerView* strip = TestBannerView::Current()) Object::Destroy(strip->gameObject());
    Adverts().OnReset();
    s_Settings = PublisherSettings{};
    InitListeners().Clear();
}
