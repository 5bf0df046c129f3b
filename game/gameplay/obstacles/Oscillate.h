// The sliding companion of a gate: from its Init the gate moves along x at
// m_speed, turning back at +-m_posXMax, with two thin side rails 0.5 thick at
// +-2 that move with it and keep the balls in the gate's lane. It stops for
// good when a ball first goes through the gate (the gate sets Oscilliated
// to false). Inactive until Init.
//
// The gate turns back before its rail meets the level's side wall: a lane
// wider than a ball always stays open between them. A rail that came closer
// would squeeze the balls falling beside it into the wall, and a gate that
// stopped there would leave a notch narrower than a ball between the rail's
// top and the wall, where the balls landing on it would stay for good.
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
    // Free lane kept between a rail and the level's side wall (a ball is 0.9 across).
    static constexpr float kWallLane = 1.2f;

    float m_speed = 1.f;
    float m_way = 1.f;  // +1 right, -1 left
    float m_posXMax = 0.f;
    const Prefab* m_patternWall = nullptr;  // template of the side rails ("PatternWall" when null)
    std::vector<GameObject*> m_Rails;

    // A sliding gate's two side rails under `gate`, as tall as `height` and a
    // little more, from `wall` (the "PatternWall" template when null); the
    // rails in `rails` before are destroyed. Shared with the dragged gates.
    static void BuildRails(Transform* gate, float height, const Prefab* wall, std::vector<GameObject*>& rails);

    // Starts the gate sliding: the owning obstacle gains the Oscillate flag,
    // `_size`'s width becomes 4 and the rails are built for its height. The
    // speed is the level controller's m_VitesseOscilatte. `_posMax` is how
    // far the gate's edge may go (half the level width less half the
    // gate's); the turning point keeps the wall lane open inside it.
    void Init(Vector2& _size, float _posMax);

    // The turning point for a gate `gateWidth` wide allowed `posMax` in a
    // level whose side walls are `wallThickness` thick.
    static float TurningPoint(float posMax, float gateWidth, float wallThickness);

    bool Oscilliated() const { return m_IsActive; }
    void SetOscilliated(bool moving) { m_IsActive = moving; }

    void Update() override;

private:
    bool m_IsActive = false;
};
