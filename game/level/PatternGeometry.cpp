/*
 * Computes the layout of an obstacle band from its arguments alone, with no stored state. Field x
 * runs from the centre, so both walls lie at half the width. LineSpan expects the gap that
 * GapHeight returned for the same band and ratio, and columns must not be zero.
 */
#include "game/level/PatternGeometry.h"

float PatternGeometry::ColumnBoundary(float width, int columns, int j) {
    // Width 10 in 5 columns puts boundary 0 at -3 and boundary 3 at 3.
    return -width / 2.f + static_cast<float>(j + 1) * width / static_cast<float>(columns);
}

float PatternGeometry::GapHeight(float posMin, float posMax, int lines, float ratio) {
    const float L = static_cast<float>(lines);
    return (posMax - posMin) / (ratio * L + L - 1.f);
}

PatternGeometry::Line PatternGeometry::LineSpan(float posMax, float gap, float ratio, int i) {
    Line line;
    line.yT = posMax - static_cast<float>(i) * (gap + ratio * gap);
    line.yB = line.yT - ratio * gap;
    return line;
}

std::vector<int> PatternGeometry::DiagonalCandidates(int j, int lastTaken, int columns) {
    std::vector<int> out;
    if (j > lastTaken) out.push_back(j);
    if (j != 0 && j - 1 > lastTaken) out.push_back(j - 1);
    // With 5 columns, j = 2 and lastTaken = 1, the result is 2, 3.
    if (j != columns - 2 && j + 1 > lastTaken) out.push_back(j + 1);
    return out;
}

std::vector<float> PatternGeometry::PachinkoBases(float width, int columns, int count) {
    std::vector<float> out;
    if (count <= 0) return out;
    // A single point is handled apart because the spacing below divides by count - 1.
    if (count == 1) {
        out.push_back(0.f);
        return out;
    }
    const float cw = width / static_cast<float>(columns);
    for (int j = 0; j < count; ++j)
        out.push_back((cw - width / 2.f) + (width - 2.f * cw) * static_cast<float>(j) / static_cast<float>(count - 1));
    return out;
}

std::array<float, 3> PatternGeometry::PachinkoRows(float posMin, float posMax) {
    const float y0 = posMin + 0.2f * (posMax - posMin);
    // For a gap from 0 to 10 the rows are 2, 5.2 and 8.4.
    const float y2 = y0 + 0.8f * (posMax - y0);  // measured from the first row, not from the gap's foot
    const float y1 = (y0 + y2) / 2.f;
    return {y0, y1, y2};
}

PatternGeometry::Blades PatternGeometry::SpinningBlades(float width) {
    const float a = width - 1.2f;
    Blades b;
    // Width 13.2 leaves 12, so blades are 3.8 wide, centred at -4.1, 0 and 4.1, with 0.3 between
    // neighbours.
    b.BladeWidth = a / 3.f - 0.2f;
    const float x0 = b.BladeWidth / 2.f - a / 2.f;
    b.X = {x0, 0.f, -x0};
    return b;
}
