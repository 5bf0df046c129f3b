// Companions an obstacle may carry that belong to the interactive obstacles
// (player-movable gates, the pit-stop bar). The gates only talk to them
// through these two small interfaces, so they build and play without them:
// an obstacle that has none behaves as a plain gate.
#pragma once
#include "engine/core/Math.h"

// A part that lets the player slide the gate (on the same object as the gate).
class IMovableObstacle {
public:
    virtual ~IMovableObstacle() = default;
    // Called by the gate's Init with its size (the part may change the
    // width) and how far from the centre line it may travel.
    virtual void Init(Vector2& _size, float _posMax) = 0;
};

// The bar a hidden multiplier gate turns into on a pit-stop level.
class IPitstopBar {
public:
    virtual ~IPitstopBar() = default;
    // Shows the bar across the gate's width.
    virtual void Show(float xScale) = 0;
    // The first ball went through: the bar's advertisement was watched.
    virtual void VideoWatched() = 0;
    // True when the bar gives a star instead of a big multiplier.
    virtual bool IsStar() const = 0;
};
