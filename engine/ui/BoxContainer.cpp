/*
 * Measures and places children along one axis; m_Vertical picks whether height or width is the one
 * shared out. Sort starts from the minimum sizes, divides what is left among the expanding
 * children, then walks a cursor along the area and hands each cell to FitChild. The setters return
 * early on an unchanged value, so SettingChanged marks a real change.
 */
#include "engine/ui/BoxContainer.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

void BoxContainer::SetVertical(bool v) {
    if (v == m_Vertical) return;
    m_Vertical = v;
    SettingChanged();
}

void BoxContainer::SetSeparation(float s) {
    if (s == m_Separation) return;
    m_Separation = s;
    SettingChanged();
}

void BoxContainer::SetAlignment(BoxAlignment a) {
    if (a == m_Alignment) return;
    m_Alignment = a;
    SettingChanged();
}

Vector2 BoxContainer::ComputeMinimumSize() {
    float along = 0.f, across = 0.f;
    int n = 0;
    for (RectTransform* c : LayoutChildren()) {
        Vector2 m = c->minimumSize();
        along += m_Vertical ? m.y : m.x;
        across = std::max(across, m_Vertical ? m.x : m.y);
        ++n;
    }
    if (n > 1) along += m_Separation * static_cast<float>(n - 1);
    return m_Vertical ? Vector2{across, along} : Vector2{along, across};
}

void BoxContainer::Sort(const Rect& area) {
    std::vector<RectTransform*> kids = LayoutChildren();
    const size_t n = kids.size();
    // Must come before the n - 1 below, which would wrap around for an unsigned zero.
    if (n == 0) return;
    const float room = m_Vertical ? area.height : area.width;
    std::vector<float> size(n);
    std::vector<bool> expands(n);
    float fixed = m_Separation * static_cast<float>(n - 1), ratioSum = 0.f;
    for (size_t i = 0; i < n; ++i) {
        Vector2 m = kids[i]->minimumSize();
        size[i] = m_Vertical ? m.y : m.x;
        expands[i] = IsExpanding(m_Vertical ? kids[i]->verticalFlags() : kids[i]->horizontalFlags()) &&
                     kids[i]->stretchRatio() > 0.f;
        if (expands[i]) ratioSum += kids[i]->stretchRatio();
        else fixed += size[i];
    }
    // Share the room among the expanding children; one whose share is below
    // its minimum keeps its minimum and leaves the sharing, then share again.
    bool anyExpands = ratioSum > 0.f;
    // Room 300 without separation, two children of ratio 1 with minimums 200 and 50: the first
    // share of 150 is below 200, so that child keeps 200 and the other gets 100. A round that does
    // not settle takes one child out, so the loop ends.
    while (ratioSum > 0.f) {
        float stretchable = room - fixed;
        bool settled = true;
        for (size_t i = 0; i < n; ++i) {
            if (!expands[i]) continue;
            float share = stretchable * kids[i]->stretchRatio() / ratioSum;
            float min = m_Vertical ? kids[i]->minimumSize().y : kids[i]->minimumSize().x;
            if (share < min) {
                expands[i] = false;
                size[i] = min;
                fixed += min;
                ratioSum -= kids[i]->stretchRatio();
                settled = false;
                // The shares left in this round rest on the old fixed and ratioSum, so start over.
                break;
            }
        }
        if (!settled) continue;
        for (size_t i = 0; i < n; ++i)
            if (expands[i]) size[i] = stretchable * kids[i]->stretchRatio() / ratioSum;
        break;
    }
    float used = m_Separation * static_cast<float>(n - 1);
    for (float s : size) used += s;
    float cursor = 0.f;
    // Tested on the state before sharing: alignment stays off even if all expanding children fell
    // back to their minimums. Spare is negative when the run does not fit, so Center then
    // overhangs both ends equally.
    if (!anyExpands) {
        float spare = room - used;
        if (m_Alignment == BoxAlignment::Center) cursor = spare * 0.5f;
        else if (m_Alignment == BoxAlignment::End) cursor = spare;
    }
    for (size_t i = 0; i < n; ++i) {
        // y grows upwards, so a column fills from yMax down: in an area from 0 to 100, a first
        // child of 30 gets y = 70.
        Rect cell = m_Vertical ? Rect{area.x, area.yMax() - cursor - size[i], area.width, size[i]}
                               : Rect{area.x + cursor, area.y, size[i], area.height};
        FitChild(kids[i], cell);
        cursor += size[i] + m_Separation;
    }
}
