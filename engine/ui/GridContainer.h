// Children in rows of `columns` cells, left to right then top to bottom,
// with `hSeparation` between columns and `vSeparation` between rows. A
// column is as wide as its widest child and a row as tall as its tallest; a
// column with a child that expands horizontally (a row with one that expands
// vertically) shares the room left with the other expanding ones, equally,
// none made smaller than it needs. Each child sits in its cell by its flags.
// Minimum size: the columns' and rows' sums plus separations.
#pragma once
#include <vector>

#include "engine/ui/Container.h"

class GridContainer : public Container {
public:
    int columns() const { return m_Columns; }
    void SetColumns(int columns);  // at least 1
    float hSeparation() const { return m_HSeparation; }
    float vSeparation() const { return m_VSeparation; }
    void SetSeparation(float h, float v);

protected:
    Vector2 ComputeMinimumSize() override;
    void Sort(const Rect& area) override;

private:
    // Widths of the columns and heights of the rows at their minimum, and
    // which of them expand.
    void Measure(const std::vector<RectTransform*>& kids, std::vector<float>& cols, std::vector<float>& rows,
                 std::vector<bool>& colExpands, std::vector<bool>& rowExpands) const;

    int m_Columns = 1;
    float m_HSeparation = 0.f, m_VSeparation = 0.f;
};
