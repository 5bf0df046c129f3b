// The decoration of a level: a few soft shapes on the background panel of
// every step, behind the obstacles, each of a random kind, size and angle
// (ShowRandomObject, RandomScale, RandomRotation on its first frame). They
// draw with the theme manager's two decoration materials, in colours close
// to the panel's, so gates, numbers and balls read over them.
//
// The decoration hangs under a "Decor" node of each step; players of the
// zoning cohort see the background plane instead (a cohort switch hides it).
#pragma once
#include "engine/render/Material.h"

class GameObject;
class LevelStep;
class Transform;

class ThemeDecor {
public:
    // Pieces per step.
    static constexpr int kPiecesPerStep = 5;
    // Depth of the decoration: between the background panel (0.75) and the
    // obstacles' panels (0.2); the layer's depth scale keeps a piece's
    // random depth offset inside that range.
    static constexpr float kLayerZ = 0.5f;
    static constexpr float kLayerDepthScale = 0.1f;

    // One piece under `parent` at `at` (parent space): three hidden shapes,
    // one shown at random.
    static GameObject* BuildPiece(Transform* parent, const Vector3& at, const MaterialPtr& decor1, const MaterialPtr& decor2);
    // The step's decoration layer with its pieces, spread down the step.
    static GameObject* DressStep(LevelStep& step, const MaterialPtr& decor1, const MaterialPtr& decor2);
};
