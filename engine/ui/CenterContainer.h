// Keeps each child at its minimum size, centred (a title card, a dialog).
// Minimum size: the largest child's.
#pragma once
#include "engine/ui/Container.h"

class CenterContainer : public Container {
protected:
    Vector2 ComputeMinimumSize() override;
    void Sort(const Rect& area) override;
};
