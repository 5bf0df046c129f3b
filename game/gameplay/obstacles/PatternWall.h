// A thin wall segment of an obstacle band (the walls between column slots,
// their diagonal continuations, the sliding gates' rails). Three parts: the
// start cap m_N1, the body m_NCorps and the end cap m_N3. The caps are
// circles as wide as the wall, so the wall's ends are round: a ball landing
// on a wall's top rolls off to one side instead of coming to rest on it and
// jamming the lane behind it.
//
// The node sits at the start point and turns so that its up axis points to
// the end; the body is stretched to the length, the end cap sits at it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Transform;

class PatternWall : public Component {
public:
    Transform* m_N1 = nullptr;     // start cap
    Transform* m_NCorps = nullptr;  // body, one unit long from the node up its y axis
    Transform* m_N3 = nullptr;     // end cap

    void Init(const Vector3& m_PositionStart, const Vector3& m_PositionEnd, float m_Largeur);

    // The wall's length after Init.
    float Length() const { return m_Length; }

private:
    float m_Length = 0.f;
};
