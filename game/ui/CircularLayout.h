// Places the children of its object on an arc, every frame: child i of n sits
// at i / (n - 1) of `m_Angle` degrees from `m_Offset`, `m_Radius` from the
// pivot point of the object's own rectangle (its centre or a corner), and may
// turn to face away from it. A lone child sits at `m_Offset` (there is no
// spread to share out).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/CircularPivot.h"

class RectTransform;
class Transform;

class CircularLayout : public Component {
public:
    CircularPivot m_Pivot = CircularPivot::CENTER;
    float m_Radius = 100.f;
    float m_Angle = 360.f;   // degrees of arc
    float m_Offset = 0.f;    // degrees
    bool m_OrientToPivot = false;
    std::vector<Transform*> m_Children;
    RectTransform* m_RectTr = nullptr;

    // The angle of child i of n, in radians.
    static float ChildAngle(int i, int n, float angleDegrees, float offsetDegrees);
    // Places the children now (Update does it every frame).
    void Arrange();
    void Update() override { Arrange(); }
};
