/*
 * Advances the scaled and unscaled clocks by one frame's delta; at time scale 0 game time stands
 * still while unscaled time runs on.
 */
#include "engine/core/Time.h"

void Time::BeginFrame(float unscaledDelta, double realtime) {
    s_UnscaledDeltaTime = unscaledDelta;
    s_UnscaledTime += unscaledDelta;
    s_DeltaTime = unscaledDelta * s_TimeScale;
    s_Time += s_DeltaTime;
    s_Realtime = realtime;
    // Outside fixed steps fixedTime() must equal time().
    s_FixedTime = s_Time;
    ++s_FrameCount;
}

void Time::Reset() {
    s_DeltaTime = s_Time = s_UnscaledDeltaTime = s_UnscaledTime = 0.f;
    s_Realtime = 0.0;
    s_FrameCount = 0;
    s_TimeScale = 1.f;
    s_FixedDeltaTime = 1.f / 60.f;
    s_FixedTime = 0.f;
    s_InFixedStep = false;
}
