// The mouth of the pit stop. Closed, the first ball that falls into it opens
// it: through a rewarded video or an interstitial as the pit stop's settings
// allow and one can be shown, or at once when it is free; with none, the
// ball falls by. Open, it passes every ball on to the pipe.
//
// While its advert plays, balls fall by (the pit stop is not open yet);
// once the advert is earned, the ball that asked is taken only if it is
// still the same ball in play and not yet received. A failed video leaves
// the pit stop closed, so the next ball may ask again.
#pragma once
#include "engine/core/Event.h"
#include "game/gameplay/obstacles/Obstacle.h"

class PitStopStartPoint : public Obstacle {
public:
    Event<Ball*> _onInteracted;
    bool addShown = false;  // the pit stop is open

    void ActivateObstacle(Ball* ball) override;
    bool IsAdPending() const { return m_AdPending; }

private:
    void Open(Ball* ball, int serve);
    bool m_AdPending = false;
};
