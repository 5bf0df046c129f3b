// The advert an interactive gate asks for before it can be moved or
// removed: an interstitial when the interactive obstacles prefer them
// (UseFS) and one can be shown, else a rewarded video.
#pragma once
#include <functional>

class InteractiveAdverts {
public:
    // Whether an advert of an allowed kind can be shown now.
    static bool Available();
    // Shows it and calls `done(true)` when the gate is earned: at the
    // interstitial's close, or when the video reports its reward; `done(false)`
    // when the video failed. Returns false, calling nothing, when no advert
    // can be shown now.
    static bool Show(const char* interstitialType, const char* rewardedType, std::function<void(bool)> done);
};
