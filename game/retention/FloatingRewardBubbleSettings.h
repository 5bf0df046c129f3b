// How the floating reward bubble moves: assets/retention/floating_bubble.json,
// in canvas units of the 1080x1920 reference screen and seconds of game time.
//
//   speed              canvas units per second of its drift
//   minMovingDuration  shortest and longest time it keeps one heading
//   maxMovingDuration
//   wobbleInterval     seconds between two wobbles of its scale
//   radius             half its size; it keeps that far inside the bounds
//   bounds             the rectangle it drifts in: its centre (x, y) from the
//                      screen's centre, its width and height
//
// Read once, on first use; a broken file is one error naming the file and
// the field, and no bubble is ever shown.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/config/ValueRange.h"

struct FloatingRewardBubbleSettings {
    float speed = 150.f;
    float minMovingDuration = 2.f;
    float maxMovingDuration = 4.f;
    float wobbleInterval = 3.f;
    float radius = 150.f;
    Vector2 boundsPosition{0.f, 230.f};
    Vector2 boundsSize{960.f, 760.f};

    static const std::vector<ValueRange>& Ranges();
    static bool LoadFromText(const std::string& text, const std::string& path, FloatingRewardBubbleSettings& out,
                             std::string& error);
    // The shipped file, read on the first call; null when it is broken.
    static std::shared_ptr<const FloatingRewardBubbleSettings> Shared();
    static void Clear();  // read again on the next call (tests)
};
