// A picture in the world (aim line, teleporter swirl, coins): a named sprite
// drawn on a rectangle of `size` local units, tinted by the material colour
// and the renderer's colour.
#pragma once
#include <string>

#include "engine/render/Renderer.h"

class SpriteRenderer : public Renderer {
public:
    explicit SpriteRenderer(std::string spriteName = "white") : sprite(std::move(spriteName)) {}

    std::string sprite;
    Vector2 size{1.f, 1.f};
    Vector2 pivot{0.5f, 0.5f};  // 0..1 inside the rectangle
    bool flipX = false, flipY = false;

    const std::string& textureName() const override { return sprite; }
    void Draw(RenderContext& ctx) override;

protected:
    Rect localRect() const override { return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y); }
};
