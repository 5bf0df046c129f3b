/*
 * Fills in the arguments of the publishing facade's analytics calls and forwards them at once,
 * holding nothing back between calls. Start, loss and win go to the facade's level calls, which
 * take no provider list; the rest become custom events, with the list from Providers or null.
 * Property maps built here live only until the forwarding call returns.
 */
#include "game/publishing/AnalyticsManager.h"

#include "game/publishing/Tavlor.h"

const std::vector<AnalyticsProvider>& AnalyticsManager::Providers() {
    // Built on the first call and kept for the run, so the address handed to Tavlor stays valid.
    static const std::vector<AnalyticsProvider> providers = {
        AnalyticsProvider::Mixpanel, AnalyticsProvider::GameAnalytics, AnalyticsProvider::OstrelAnalytics,
        AnalyticsProvider::FirebaseAnalytics};
    return providers;
}

void AnalyticsManager::Track(const std::string& eventName) {
    Tavlor::TrackCustomEvent(eventName, nullptr, nullptr, &Providers(), nullptr);
}

void AnalyticsManager::Track(const std::string& eventName, const EventProperties& eventProperties) {
    Tavlor::TrackCustomEvent(eventName, &eventProperties, nullptr, &Providers(), nullptr);
}

void AnalyticsManager::StartGame(int level) { Tavlor::OnGameStarted(std::to_string(level), nullptr, nullptr); }

void AnalyticsManager::GameOver(int level, int score) {
    Tavlor::OnGameFinished(false, static_cast<float>(score), std::to_string(level), nullptr, nullptr);
}

void AnalyticsManager::LevelPassed(int level, int score) {
    // Calling an empty std::function throws, so EndingType is tested first and "Normal" stands in.
    // The type is read when this runs, not when the level started.
    EventProperties properties{{"ending_type", EndingType ? EndingType() : std::string("Normal")}};
    Tavlor::OnGameFinished(true, static_cast<float>(score), std::to_string(level), &properties, nullptr);
}

void AnalyticsManager::Top5000Reached() { Tavlor::TrackCustomEvent("Top5000Reached", nullptr, nullptr, nullptr, nullptr); }
void AnalyticsManager::Top2500Reached() { Tavlor::TrackCustomEvent("Top2500Reached", nullptr, nullptr, nullptr, nullptr); }
void AnalyticsManager::TopOneReached() { Tavlor::TrackCustomEvent("TopOneReached", nullptr, nullptr, nullptr, nullptr); }
void AnalyticsManager::MaxInTheTopReached() {
    Tavlor::TrackCustomEvent("MaxInTheTopReached", nullptr, nullptr, nullptr, nullptr);
}

void AnalyticsManager::SkinChanged(const std::string& currentBallSkin, const std::string& previousBallSkin,
                                   const std::string& currentCupSkin, const std::string& previousCupSkin) {
    EventProperties properties{{"current_ball", currentBallSkin},
                               {"previous_ball", previousBallSkin},
                               {"current_cup", currentCupSkin},
                               {"previous_cup", previousCupSkin}};
    // The one event here that passes a type.
    Tavlor::TrackCustomEvent("skin_select", &properties, "custom", &Providers(), nullptr);
}
