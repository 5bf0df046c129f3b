// The shapes the game shows, drawn from a few parameters:
//
//   Ball    a lit sphere (shaded disc with a highlight), diameter size.x;
//           always facing the camera, so round whatever the object's rotation
//   Disc    a flat disc, diameter size.x
//   Pin     a flat peg facing the camera, diameter size.x: a dark rim, its
//           cap in its colour and a glint, so it never passes for a ball
//   Box     a rounded box (gates, walls, the background panel), size, cornerRadius
//   Blade   a rounded bar with fully round ends (spinning blades), size
//   Segment a thin wall from `from` to `to` with round caps, thickness
//   Cup     an open-top container: two walls and a floor, size, thickness
//   Bucket  an open-top container that narrows downwards by `taper`
//
// Sizes are local units scaled by the transform; cornerRadius and thickness
// are world units, so a gate stretched to its width keeps round corners.
#pragma once
#include "engine/render/Renderer.h"

enum class Shape { Ball, Disc, Pin, Box, Blade, Segment, Cup, Bucket };

class ShapeRenderer : public Renderer {
public:
    explicit ShapeRenderer(Shape s = Shape::Box) : shape(s) {}

    Shape shape;
    Vector2 size{1.f, 1.f};
    float cornerRadius = 0.15f;
    float thickness = 0.2f;
    Vector2 from{-0.5f, 0.f}, to{0.5f, 0.f};
    float taper = 0.2f;
    // Cups and buckets: how strongly their inside is tinted with the material colour.
    float interiorAlpha = 0.15f;
    // Boxes: a soft light from the top-left (off for flat panels such as backgrounds).
    bool shaded = true;

    void Draw(RenderContext& ctx) override;
    Bounds bounds() const override;
    float cullRadius() const override;

protected:
    Rect localRect() const override;

private:
    // The drawing's extent in the object's scaled local space (world units, before rotation).
    Rect scaledRect() const;
};
