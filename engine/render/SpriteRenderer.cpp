/*
 * Draws a named picture on a rectangle placed by the object's frame. The corners are projected to
 * the screen first, because their distances there choose the texture; then four vertices and two
 * triangles go to the device.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

void SpriteRenderer::Draw(RenderContext& ctx) {
    Color c = ctx.Tint(FinalColor());
    if (c.a <= 0.f) return;
    ObjectFrame f = ctx.Frame(transform());
    Rect r = localRect();
    // The sign is kept here, so a negative scale mirrors the picture.
    float sx = f.scale.x, sy = f.scale.y;
    Vector2 p[4] = {{r.xMin() * sx, r.yMax() * sy}, {r.xMax() * sx, r.yMax() * sy}, {r.xMax() * sx, r.yMin() * sy}, {r.xMin() * sx, r.yMin() * sy}};
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = ctx.ToScreen(f.origin + f.axisX * p[i].x + f.axisY * p[i].y);
    // A vector sprite is rasterised for the size it covers on screen.
    Vector2 drawn(std::max(Vector2::Distance(s[0], s[1]), Vector2::Distance(s[3], s[2])), std::max(Vector2::Distance(s[0], s[3]), Vector2::Distance(s[1], s[2])));
    SDL_Texture* tex = ctx.device.SpriteTexture(sprite, drawn);
    if (!tex) return;
    float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0, v0 = flipY ? 1.f : 0.f, v1 = 1.f - v0;
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    ctx.device.UseTexture(tex);
    RGBA8 col = RGBA8::From(c);
    // Read before the pushes, so that base refers to the first corner.
    int base = ctx.device.nextIndex();
    for (int i = 0; i < 4; ++i) ctx.device.Push(s[i].x, s[i].y, col, uv[i][0], uv[i][1]);
    ctx.device.Tri(base, base + 1, base + 2);
    ctx.device.Tri(base, base + 2, base + 3);
}
