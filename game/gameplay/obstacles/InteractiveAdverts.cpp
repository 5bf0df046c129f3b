/*
 * Chooses between an interstitial and a rewarded video through one shared test, so checking and
 * showing follow the same preference.
 */
#include "game/gameplay/obstacles/InteractiveAdverts.h"

#include "game/config/RemoteConfigLoader.h"
#include "game/publishing/Tavlor.h"

namespace {
bool InterstitialFirst() {
    return RemoteConfigLoader::InteractiveObstacleConfig.UseFS && Tavlor::IsInterstitialAvailable();
}
}  // namespace

bool InteractiveAdverts::Available() { return InterstitialFirst() || Tavlor::IsRewardedVideoAvailable(); }

bool InteractiveAdverts::Show(const char* interstitialType, const char* rewardedType, std::function<void(bool)> done) {
    if (InterstitialFirst()) {
        // This callback carries no result, so it reports the gate as earned.
        Tavlor::ShowInterstitial([done] { if (done) done(true); }, true, interstitialType);
        return true;
    }
    // With UseFS off, even a ready interstitial is no fallback for a missing video.
    if (!Tavlor::IsRewardedVideoAvailable()) return false;
    Tavlor::ShowRewardedVideo([done](bool success) { if (done) done(success); }, rewardedType);
    return true;
}
