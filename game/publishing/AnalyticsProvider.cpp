/*
 * Maps each back end to a fixed text; a value outside the enumeration, such as 7, falls through
 * the switch and gives "Unknown".
 */
#include "game/publishing/AnalyticsProvider.h"

const char* AnalyticsProviderName(AnalyticsProvider provider) {
    switch (provider) {
        case AnalyticsProvider::OstrelAnalytics: return "OstrelAnalytics";
        case AnalyticsProvider::GameAnalytics: return "GameAnalytics";
        case AnalyticsProvider::Mixpanel: return "Mixpanel";
        case AnalyticsProvider::FirebaseAnalytics: return "FirebaseAnalytics";
        case AnalyticsProvider::Adjust: return "Adjust";
    }
    return "Unknown";
}
