// The sliding companion of a gate: from its Init the gate moves along x at
// m_speed, turning back at +-m_posXMax, with two thin side rails 0.5 thick at
// +-2 that move with it and keep the balls in the gate's lane. It stops for
// good when a ball first goes through the gate (the gate sets Oscilliated
// to false). Inactive until Init.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameObject;
class Prefab;
class Rigidbody2D;

class Oscillate : public Component {
public:
    static constexpr float kGateWidth = 4.f;
    static constexpr float kRailWidth = 0.5f;
    static constexpr float kRailOverhang = 0.2f;  // above and below the gate

    float m_speed = 1.f;
    float m_way = 1.f;  // +1 right, -1 left
    float m_posXMax = 0.f;
    const Prefab* m_patternWall = nullptr;  // template of the side rails ("PatternWall" when null)
    std::vector<GameObject*> m_Rails;

    // Starts the gate sliding: the owning obstacle gains the Oscillate flag,
    // `_size`'s width becomes 4 and the rails are built for its height. The
    // speed is the level controller's m_VitesseOscilatte.
    void Init(Vector2& _size, float _posMax);

    bool Oscilliated() const { return m_IsActive; }
    void SetOscilliated(bool moving) { m_IsActive = moving; }

    void Update() override;

private:
    bool m_IsActive = false;
};
