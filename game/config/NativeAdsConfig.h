// The medium-rectangle advert placement.
#pragma once

struct NativeAdsConfig {
    bool ReplaceXPromo = false;
    bool InactivityAd = false;
    float SecondsBeforeInactivity = 30.f;
};
