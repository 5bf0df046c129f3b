// Slides the element in from one side (one canvas width away) to where it
// was placed, and out to a side. Only Left and Right are supported.
#pragma once
#include "game/foundation/AbstractAnimationView.h"

class MoveAnimationView : public AbstractAnimationView {
public:
    enum class Directions { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Directions inPosition = Directions::Left;
    Directions outPosition = Directions::Right;
    Vector2 inPos, outPos, currentPos;  // anchored positions

protected:
    void InitializeInternal() override;
    void RewindInternal() override;
    Tween PlayInternal(bool forward) override;

private:
    Vector2 Offset(Directions d) const;
};
