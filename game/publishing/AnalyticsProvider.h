// The analytics back ends an event can be addressed to.
#pragma once
#include <cstdint>

enum class AnalyticsProvider : int32_t {
    OstrelAnalytics = 0,  // the publisher's own analytics service
    GameAnalytics = 1,
    Mixpanel = 2,
    FirebaseAnalytics = 3,
    Adjust = 4,
};

// "Mixpanel", "GameAnalytics", ... for logs.
const char* AnalyticsProviderName(AnalyticsProvider provider);
