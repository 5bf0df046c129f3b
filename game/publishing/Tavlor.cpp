#include "game/publishing/Tavlor.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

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

void Tavlor::ShowBanner(std::function<void(float)> /*onBannerDisplayed*/) {
    Debug::LogVerbose("[Tavlor] ShowBanner: no banner available");
}

void Tavlor::ShowInterstitial(std::function<void()> /*onComplete*/, bool ignoreConditions, const char* interstitialType) {
    Debug::LogVerbose(Format("[Tavlor] ShowInterstitial {0} ignoreConditions={1}: no advert available",
                             interstitialType ? interstitialType : "null", ignoreConditions));
}

bool Tavlor::IsInterstitialAvailable() { return false; }
bool Tavlor::IsRewardedVideoAvailable() { return false; }

void Tavlor::ShowRewardedVideo(std::function<void(bool)> /*onComplete*/, const char* rewardedType) {
    Debug::LogVerbose(Format("[Tavlor] ShowRewardedVideo {0}: no video available", rewardedType ? rewardedType : "null"));
}

void Tavlor::HideCrossPromo() { Debug::LogVerbose("Hide promo from custom Behavior"); }

void Tavlor::RequestGdprApplicability(std::function<void(bool)> callback) {
    if (callback) callback(true);
}

void Tavlor::Reset() {
    s_InitFinished = false;
    s_Silent = false;
    Reporter().armed = false;
    s_Settings = PublisherSettings{};
    InitListeners().Clear();
}
