// Game happenings turned into named analytics events, with fixed property
// keys and a fixed list of back ends. Everything goes through Tavlor.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/publishing/AnalyticsProvider.h"
#include "game/publishing/EventProperties.h"

class AnalyticsManager {
public:
    // Mixpanel, GameAnalytics, OstrelAnalytics, FirebaseAnalytics: the back
    // ends of every event sent through Track and of "skin_select".
    static const std::vector<AnalyticsProvider>& Providers();

    static void Track(const std::string& eventName);
    static void Track(const std::string& eventName, const EventProperties& eventProperties);

    // Game start and loss, with the level number as decimal text.
    static void StartGame(int level);
    static void GameOver(int level, int score);
    // A won level, with "ending_type" from EndingType below. Nothing calls it
    // yet: the win path reports nothing.
    static void LevelPassed(int level, int score);
    // The level catalogue's current ending type ("Normal" or "Pachinko");
    // each level manager installs it when it wakes. Without one, "Normal".
    static inline std::function<std::string()> EndingType;

    // Rank milestones: no properties, no provider list.
    static void Top5000Reached();
    static void Top2500Reached();
    static void TopOneReached();
    static void MaxInTheTopReached();

    // "skin_select" with the skin names before and after, type "custom".
    static void SkinChanged(const std::string& currentBallSkin, const std::string& previousBallSkin,
                            const std::string& currentCupSkin, const std::string& previousCupSkin);
};
