// The classic gate: a rounded panel coloured from a gradient at the gate's
// m_indexColor. The gradient is a tint over the panel's shared material, so a
// theme that recolours the material recolours every gate while the numbers
// still shade it (small numbers light, big ones deep).
#pragma once
#include "game/gameplay/obstacles/ColorGradient.h"
#include "game/gameplay/obstacles/ObstacleVisual.h"

class Renderer;

class ObstacleVisual2D : public ObstacleVisual {
public:
    ColorGradient m_color{{0.f, Color(1.f, 1.f, 1.f)}, {1.f, Color(0.72f, 0.72f, 0.78f)}};
    Renderer* m_background = nullptr;  // the background sprite
    // World units the panel stays inside the slot's width, clear of the
    // thin walls between slots.
    float m_inset = 0.6f;

    void Init(Vector2 size) override;
    void InitColor(int value) override;
};
