/*
 * Fits the panel inside the gate's width and tints it from the gradient at m_indexColor.
 */
#include "game/gameplay/obstacles/ObstacleVisual2D.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

void ObstacleVisual2D::Init(Vector2 size) {
    ObstacleVisual::Init(size);
    if (!m_background) return;
    // A 4-wide gate at inset 0.6 scales to 0.85; at 1.2 or narrower it stays 1.
    const float sx = size.x > m_inset * 2.f ? (size.x - m_inset) / size.x : 1.f;
    m_background->transform()->SetLocalScale(Vector3(sx, 1.f, 1.f));
}

void ObstacleVisual2D::InitColor(int value) {
    (void)value;  // the classic look follows the index that chose the number
    if (m_background) m_background->color = m_color.Evaluate(m_indexColor);
}
