// A row (horizontal) or column (vertical) of children with `separation`
// canvas units between them. Each child gets its minimum size along the
// axis; children whose flags along the axis include Expand share what room is
// left, in proportion to their stretch ratios (none is made smaller than its
// minimum, so equal ratios give equal sizes where the room allows). When no
// child expands, `alignment` places the whole run at the start (left, top),
// centre or end. Across the axis each child follows its own flags.
//
// Minimum size: along the axis the sum of the children's plus separations,
// across it the largest child's.
#pragma once
#include "engine/ui/Container.h"

enum class BoxAlignment { Begin, Center, End };

class BoxContainer : public Container {
public:
    bool isVertical() const { return m_Vertical; }
    void SetVertical(bool vertical);
    float separation() const { return m_Separation; }
    void SetSeparation(float s);
    BoxAlignment alignment() const { return m_Alignment; }
    void SetAlignment(BoxAlignment a);

protected:
    Vector2 ComputeMinimumSize() override;
    void Sort(const Rect& area) override;

private:
    bool m_Vertical = true;
    float m_Separation = 0.f;
    BoxAlignment m_Alignment = BoxAlignment::Begin;
};
