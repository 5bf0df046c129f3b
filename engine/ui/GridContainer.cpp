/*
 * Places children row by row in a set number of columns, each column as wide as its widest child
 * and each row as tall as its tallest. Measure finds those sizes and the expanding lines for both
 * ComputeMinimumSize and Sort; Sort then has Share stretch the expanding lines to the area and
 * FitChild place each child in its cell.
 */
#include "engine/ui/GridContainer.h"

#include <algorithm>
#include <numeric>

#include "engine/ui/RectTransform.h"

namespace {
// Gives the expanding lines an equal share of `room`, none below its minimum.
void Share(std::vector<float>& sizes, std::vector<bool> expands, float room, float separation) {
    float fixed = separation * static_cast<float>(sizes.size() > 0 ? sizes.size() - 1 : 0);
    int count = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (expands[i]) ++count;
        else fixed += sizes[i];
    }
    // A line whose minimum exceeds the share keeps that minimum and drops out, and the rest divide
    // what remains. With room 300, no separation and minimums 200, 20 and 30, the first share of
    // 100 is too small for the 200, so the others get 50 each.
    while (count > 0) {
        float share = (room - fixed) / static_cast<float>(count);
        bool settled = true;
        for (size_t i = 0; i < sizes.size(); ++i)
            if (expands[i] && share < sizes[i]) {
                expands[i] = false;
                fixed += sizes[i];
                --count;
                settled = false;
                break;
            }
        if (!settled) continue;
        for (size_t i = 0; i < sizes.size(); ++i)
            if (expands[i]) sizes[i] = share;
        break;
    }
}
}  // namespace

void GridContainer::SetColumns(int c) {
    // At least one column, because Measure divides by this number.
    c = std::max(1, c);
    if (c == m_Columns) return;
    m_Columns = c;
    SettingChanged();
}

void GridContainer::SetSeparation(float h, float v) {
    if (h == m_HSeparation && v == m_VSeparation) return;
    m_HSeparation = h;
    m_VSeparation = v;
    SettingChanged();
}

void GridContainer::Measure(const std::vector<RectTransform*>& kids, std::vector<float>& cols, std::vector<float>& rows,
                            std::vector<bool>& colExpands, std::vector<bool>& rowExpands) const {
    const size_t nc = static_cast<size_t>(m_Columns);
    // Rounds up: 8 children in 3 columns make 3 rows.
    const size_t nr = (kids.size() + nc - 1) / nc;
    // With fewer children than columns only the used ones count, so empty columns add no
    // separation.
    cols.assign(std::min(nc, kids.size()), 0.f);
    rows.assign(nr, 0.f);
    colExpands.assign(cols.size(), false);
    rowExpands.assign(nr, false);
    for (size_t i = 0; i < kids.size(); ++i) {
        size_t c = i % nc, r = i / nc;
        Vector2 m = kids[i]->minimumSize();
        cols[c] = std::max(cols[c], m.x);
        rows[r] = std::max(rows[r], m.y);
        if (IsExpanding(kids[i]->horizontalFlags())) colExpands[c] = true;
        if (IsExpanding(kids[i]->verticalFlags())) rowExpands[r] = true;
    }
}

Vector2 GridContainer::ComputeMinimumSize() {
    std::vector<float> cols, rows;
    std::vector<bool> ce, re;
    Measure(LayoutChildren(), cols, rows, ce, re);
    // Without this, size() - 1 would wrap around on an empty grid.
    if (cols.empty()) return {};
    float w = std::accumulate(cols.begin(), cols.end(), 0.f) + m_HSeparation * static_cast<float>(cols.size() - 1);
    float h = std::accumulate(rows.begin(), rows.end(), 0.f) + m_VSeparation * static_cast<float>(rows.size() - 1);
    return {w, h};
}

void GridContainer::Sort(const Rect& area) {
    std::vector<RectTransform*> kids = LayoutChildren();
    if (kids.empty()) return;
    std::vector<float> cols, rows;
    std::vector<bool> ce, re;
    Measure(kids, cols, rows, ce, re);
    Share(cols, ce, area.width, m_HSeparation);
    Share(rows, re, area.height, m_VSeparation);
    // Starts at the top edge and works down, as y points up; a cell's y is its bottom edge.
    float y = area.yMax();
    size_t i = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        float x = area.x;
        for (size_t c = 0; c < cols.size() && i < kids.size(); ++c, ++i) {
            FitChild(kids[i], {x, y - rows[r], cols[c], rows[r]});
            x += cols[c] + m_HSeparation;
        }
        y -= rows[r] + m_VSeparation;
    }
}
