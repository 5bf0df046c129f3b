/*
 * Decides what a ball at the mouth triggers: entry if already open, otherwise an advert or a free
 * opening. Open sets addShown for good and sends in the ball that asked.
 */
#include "game/gameplay/obstacles/PitStopStartPoint.h"

#include "engine/core/GameObject.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/obstacles/PitStopLayers.h"
#include "game/publishing/Tavlor.h"

void PitStopStartPoint::ActivateObstacle(Ball* ball) {
    if (!ball || ball->gameObject()->layer() == PitStopLayers::PipeBall()) return;
    if (addShown) {
        _onInteracted.Invoke(ball);
        return;
    }
    // One advert at a time; other balls fall past meanwhile.
    if (m_AdPending) return;
    const PitStopConfig& config = RemoteConfigLoader::PitStopConfig;
    Ref<PitStopStartPoint> self = this;
    Ref<Ball> asked = ball;
    const int serve = ball->m_ServeCount;
    // Tried in order: rewarded video, interstitial, then Free, which opens at once.
    if (config.UseRV && Tavlor::IsRewardedVideoAvailable()) {
        m_AdPending = true;
        Tavlor::ShowRewardedVideo(
            [self, asked, serve](bool success) {
                if (!self) return;
                self->m_AdPending = false;
                if (success) self->Open(asked.get(), serve);
            },
            "RV_PitStop");
    } else if (config.UseFS && Tavlor::IsInterstitialAvailable()) {
        m_AdPending = true;
        Tavlor::ShowInterstitial(
            [self, asked, serve] {
                if (!self) return;
                self->m_AdPending = false;
                self->Open(asked.get(), serve);
            },
            true, "RV_PitStop");
    } else if (config.Free) {
        Open(ball, serve);
    }
}

void PitStopStartPoint::Open(Ball* ball, int serve) {
    addShown = true;
    // The ball may have left play during the advert; the mouth opens anyway, but only the same
    // serve is sent in.
    if (ball && Ball::IsSameBallInPlay(ball, serve)) _onInteracted.Invoke(ball);
}
