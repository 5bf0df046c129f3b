// Easing curves of the tweening package. Every curve maps 0 to 0 and 1 to 1;
// the back and elastic curves overshoot in between.
#pragma once

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased value of `t` (0..1; clamped) on curve `ease`.
float EaseEvaluate(Ease ease, float t);

// The curve's name as written in code ("OutBack"), for logs and tools.
const char* EaseName(Ease ease);
