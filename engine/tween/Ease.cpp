/*
 * Computes easing curves as plain functions of t, with no stored state. EaseEvaluate settles both
 * ends first and then picks one formula per curve; the three bounce curves all derive from
 * OutBounce, and EaseName gives the matching text. A new curve needs a case in both switches.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;            // the classic 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at the value 1, since n equals d * d. The second is centred on 1.5 / d
// and spans 0.5 / d either way, so it rises from 0.75 by 0.25 to exactly 1. The tests must stay in
// ascending order.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float EaseEvaluate(Ease ease, float t) {
    // Returning the ends directly makes them exact. The InElastic formula alone would give about
    // -0.0005 at t = 0.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) * 0.5f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
        // Each half is a scaled copy of the plain curve, and both meet at 0.5; t = 0.75 gives 1 -
        // 0.25 * 0.5 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) * 0.5f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) * 0.5f;
        // The subtracted square dominates early on, so the curve first dips below 0: about -0.088
        // at t = 0.5. OutBack is its mirror image and reaches 1.088 there.
        case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) * 0.5f
                            : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) + 2.f) * 0.5f;
        case Ease::InElastic: {
            constexpr float c = 2.f * kPi / 3.f;
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.f * kPi / 3.f;
            // A sine with period 0.3 in t, fading by half for every 0.1. At t = 0.15 the sine
            // peaks and the value is about 1.354.
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * c) + 1.f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.f * kPi / 4.5f;
            // At t = 0.5 the sine is -1 and the power is 1, so both branches give 0.5 and join
            // without a jump.
            return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) * 0.5f
                            : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c)) * 0.5f + 1.f;
        }
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        // Runs the mirrored bounce in the first half and the plain one in the second, each at
        // double speed and half height.
        case Ease::InOutBounce: return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) * 0.5f : (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
    }
    // Reached by values outside the enumeration, which behave as Linear.
    return t;
}

// Returns string literals, so callers never free the result; a value outside the enumeration gives
// "?".
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InElastic: return "InElastic";
        case Ease::OutElastic: return "OutElastic";
        case Ease::InOutElastic: return "InOutElastic";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
    }
    return "?";
}
