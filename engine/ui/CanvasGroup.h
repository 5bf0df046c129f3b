// Opacity and input switches for a whole UI subtree. Nested groups multiply
// their alpha; interactable and blocksRaycasts must hold for every group
// above an element (up to one with ignoreParentGroups). A group that does not
// block ray casts lets the pointer through to whatever lies below, which is
// how a screen fades out without catching touches. A hidden screen — a group
// at alpha 0, or not interactable — blocks nothing either, and ray casts do
// not walk below it at all (not even to a group that ignores its parents).
// What must hold the touches while it fades (a popup's backdrop) stays
// outside the fading group.
#pragma once
#include "engine/core/Component.h"

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};
