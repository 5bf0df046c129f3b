// Scales the element between `fromMultiplier` and `toMultiplier` times its
// original scale, or punches it by that much.
#pragma once
#include <optional>

#include "game/foundation/AbstractAnimationView.h"

class UiScaleAnimationView : public AbstractAnimationView {
public:
    float fromMultiplier = 0.f;
    float toMultiplier = 1.f;
    bool punch = false;
    std::optional<Vector3> startScale;  // the local scale when first initialised

protected:
    void InitializeInternal() override;
    void RewindInternal() override;
    Tween PlayInternal(bool forward) override;
};
