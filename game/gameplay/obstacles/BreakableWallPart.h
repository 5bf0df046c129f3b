// One segment of a breakable wall: a solid bar from its pivot one unit along
// its local x (the wall stretches it to the next segment), with round end
// caps that hide the joints while the wall sags.
#pragma once
#include "engine/core/Component.h"

class Collider2D;
class GameObject;

class BreakableWallPart : public Component {
public:
    static constexpr float kFlyDuration = 1.f;

    Collider2D* m_Collider = nullptr;
    GameObject* m_BorderLeft = nullptr;
    GameObject* m_BorderRight = nullptr;

    // The burst: the collider goes off (balls fall through) and the segment
    // flies by (U(-5, 5), U(-10, 0)) x m_Coef over 1 s, turns, shrinks to
    // nothing and is destroyed.
    void Explose(float m_Coef);
};
