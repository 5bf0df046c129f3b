#include "engine/render/DrawListRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Sprites.h"
#include "engine/render/Tessellate.h"
#include "engine/render/TextRenderer.h"

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

// Radial fill: the part of the convex outline swept clockwise from the
// origin side by `amount` of a full turn, as a fan from the centre.
void RadialFan(const std::vector<Vector2>& outline, Vector2 c, float startDeg, float amount, std::vector<Vector2>& pts) {
    // Ray from c at angle a: intersection with the convex outline.
    auto hit = [&](float a) {
        Vector2 d(std::cos(a), std::sin(a));
        float best = 0.f;
        for (size_t i = 0; i < outline.size(); ++i) {
            Vector2 p = outline[i] - c, q = outline[(i + 1) % outline.size()] - c;
            Vector2 e = q - p;
            float den = d.x * e.y - d.y * e.x;
            if (std::fabs(den) < 1e-9f) continue;
            float t = (p.x * e.y - p.y * e.x) / den;
            float u = (p.x * d.y - p.y * d.x) / den;
            if (t > 0.f && u >= -1e-4f && u <= 1.0001f) best = std::max(best, t);
        }
        return c + d * best;
    };
    int steps = std::max(2, static_cast<int>(std::ceil(amount * 72.f)));
    float a0 = startDeg * Mathf::Deg2Rad;
    pts.push_back(c);
    for (int i = 0; i <= steps; ++i) pts.push_back(hit(a0 - amount * 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(steps)));
}

// Pushes points in the engine's y-up pixels, turned about the shape's
// centre, with colours taken before the turn (so a gradient stays vertical
// to the element, not to the screen).
struct Emitter {
    GraphicsDevice& dev;
    Vector2 pivot;
    float cs = 1.f, sn = 0.f;
    bool rotated = false;
    Emitter(GraphicsDevice& d, Vector2 p, float rotDeg) : dev(d), pivot(p) {
        rotated = rotDeg != 0.f;
        const float rad = rotDeg * Mathf::Deg2Rad;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    int Push(Vector2 p, const Color& c, float u = 0.f, float v = 0.f) {
        if (rotated) {
            Vector2 d = p - pivot;
            p = {pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
        }
        const int i = dev.nextIndex();
        dev.Push(p.x, dev.FlipY(p.y), RGBA8::From(c), u, v);
        return i;
    }
};

// The fill's colour at height y: flat, or the gradient's.
Color FillAt(const DrawCommand& cmd, float y) {
    if (!cmd.gradient) return cmd.color;
    const float t = cmd.rect.height > 0.f ? (y - cmd.rect.y) / cmd.rect.height : 0.5f;
    return Color::Lerp(cmd.gradientBottom, cmd.gradientTop, t);
}

void EmitPolygon(GraphicsDevice& dev, const std::vector<Vector2>& poly, bool fanFromFirst, const DrawCommand& cmd, const Rect& uvRect,
                 bool textured, Vector2 pivot, float rotDeg) {
    if (poly.size() < 3) return;
    Emitter e(dev, pivot, rotDeg);
    int base = dev.nextIndex();
    Vector2 centroid;
    for (auto& p : poly) centroid += p;
    centroid = centroid / static_cast<float>(poly.size());
    auto push = [&](Vector2 p) {
        float u = 0.f, v = 0.f;
        if (textured) {
            // Clamped: a corner a rounding error outside the picture (-1e-8)
            // makes the software renderer refuse the whole draw.
            u = uvRect.width > 0.f ? Mathf::Clamp01((p.x - uvRect.x) / uvRect.width) : 0.f;
            v = uvRect.height > 0.f ? Mathf::Clamp01(1.f - (p.y - uvRect.y) / uvRect.height) : 0.f;
        }
        e.Push(p, FillAt(cmd, p.y), u, v);
    };
    if (fanFromFirst) {
        for (auto& p : poly) push(p);
        for (size_t i = 1; i + 1 < poly.size(); ++i) dev.Tri(base, base + static_cast<int>(i), base + static_cast<int>(i) + 1);
        return;
    }
    for (auto& p : poly) push(p);
    push(centroid);
    int ci = base + static_cast<int>(poly.size());
    for (size_t i = 0; i < poly.size(); ++i) dev.Tri(ci, base + static_cast<int>(i), base + static_cast<int>((i + 1) % poly.size()));
}

// A band between two outlines of the same number of points.
template <class InnerColour, class OuterColour>
void EmitRing(Emitter& e, const std::vector<Vector2>& inner, const std::vector<Vector2>& outer, InnerColour ci, OuterColour co) {
    const size_t n = std::min(inner.size(), outer.size());
    if (n < 3) return;
    const int base = e.dev.nextIndex();
    for (size_t i = 0; i < n; ++i) {
        e.Push(inner[i], ci(inner[i]));
        e.Push(outer[i], co(outer[i]));
    }
    // One half of every quad, then the other: SDL's software renderer fills two
    // consecutive triangles that make an upright rectangle as a rectangle,
    // rounded its own way, which left a one-pixel crack next to the corners.
    for (size_t i = 0; i < n; ++i) {
        const int a = base + static_cast<int>(2 * i), b = base + static_cast<int>(2 * ((i + 1) % n));
        e.dev.Tri(a, a + 1, b + 1);
    }
    for (size_t i = 0; i < n; ++i) {
        const int a = base + static_cast<int>(2 * i), b = base + static_cast<int>(2 * ((i + 1) % n));
        e.dev.Tri(a, b + 1, b);
    }
}

// An untextured panel or button: the fill (flat or gradient), the border
// inside the edge, and a one-pixel soft edge outside rounded or turned shapes
// so their outline does not look stepped.
void DrawPanel(GraphicsDevice& dev, const DrawCommand& cmd) {
    const Rect& r = cmd.rect;
    const Vector2 c = r.center(), h(r.width * 0.5f, r.height * 0.5f);
    const float radius = Mathf::Clamp(cmd.cornerRadius, 0.f, std::min(h.x, h.y));
    const int seg = Tessellate::CornerSegments(radius);
    static thread_local std::vector<Vector2> outline, outNormals, inner, inNormals, fringe;
    outline.clear();
    outNormals.clear();
    Tessellate::RoundedRectOutline(c, h, radius, seg, outline, outNormals);
    const bool border = cmd.borderWidth > 0.f && cmd.borderColor.a > 0.f;
    const float bw = border ? std::min(cmd.borderWidth, std::min(h.x, h.y)) : 0.f;
    inner.clear();
    inNormals.clear();
    if (border) Tessellate::RoundedRectOutline(c, {h.x - bw, h.y - bw}, std::max(radius - bw, 0.f), seg, inner, inNormals);
    const std::vector<Vector2>& fillOutline = border ? inner : outline;

    dev.UseTexture(nullptr);
    Emitter e(dev, c, cmd.rotation);
    const float fillAlpha = cmd.gradient ? std::max(cmd.gradientTop.a, cmd.gradientBottom.a) : cmd.color.a;
    if (fillAlpha <= 0.f && !border) return;
    if (fillAlpha > 0.f && (!border || (h.x > bw && h.y > bw))) EmitPolygon(dev, fillOutline, false, cmd, r, false, c, cmd.rotation);
    if (border) {
        auto col = [&](Vector2) { return cmd.borderColor; };
        EmitRing(e, inner, outline, col, col);
    }
    if (radius >= 1.f || cmd.rotation != 0.f) {
        fringe.clear();
        for (size_t i = 0; i < outline.size(); ++i) fringe.push_back(outline[i] + outNormals[i]);
        auto edge = [&](Vector2 p) { return border ? cmd.borderColor : FillAt(cmd, p.y); };
        auto faded = [&](Vector2 p) {
            Color k = edge(p);
            k.a = 0.f;
            return k;
        };
        EmitRing(e, outline, fringe, edge, faded);
    }
}

void DrawShape(GraphicsDevice& dev, const DrawCommand& cmd) {
    if (cmd.rect.width <= 0.f || cmd.rect.height <= 0.f) return;
    const bool image = cmd.kind == DrawCommand::Kind::Image;
    float fill = image && cmd.fillMethod != FillMethod::None ? Mathf::Clamp01(cmd.fillAmount) : 1.f;
    if (fill <= 0.f) return;
    const bool textured = image && !cmd.sprite.empty();
    const bool border = cmd.borderWidth > 0.f && cmd.borderColor.a > 0.f;
    if (!textured && fill >= 1.f && (cmd.gradient || border || cmd.cornerRadius >= 1.f)) {
        DrawPanel(dev, cmd);
        return;
    }
    if ((cmd.gradient ? std::max(cmd.gradientTop.a, cmd.gradientBottom.a) : cmd.color.a) <= 0.f) return;
    SDL_Texture* tex = textured ? dev.SpriteTexture(cmd.sprite, cmd.rect.size()) : nullptr;
    dev.UseTexture(tex);
    Rect r = cmd.rect;
    // A vector sprite is rasterised for its size: on whole pixels, as two
    // triangles (which a software renderer copies as a rectangle), its texels
    // meet the screen's one to one, so its edges stay as sharp as drawn.
    const bool pixelExact = tex && cmd.rotation == 0.f && fill >= 1.f && cmd.cornerRadius <= 0.f && Sprites::IsVector(cmd.sprite);
    if (pixelExact) {
        r.x = std::round(r.x);
        r.y = std::round(r.y);
    }
    Vector2 c = r.center(), h(r.width * 0.5f, r.height * 0.5f);
    static thread_local std::vector<Vector2> poly, pie;
    poly.clear();
    Tessellate::RoundedRect(c, h, cmd.cornerRadius, Tessellate::CornerSegments(cmd.cornerRadius), poly);
    if (tex && !pixelExact && fill >= 1.f && poly.size() == 4 && cmd.rotation == 0.f) {
        // Another upright picture goes out as one quad on whole pixels too:
        // SDL's software renderer (offscreen pictures) copies such a quad
        // scaled, and dropped it whole at some fractional sizes.
        const float x0 = std::round(r.x), y0 = std::round(r.y), x1 = std::round(r.xMax()), y1 = std::round(r.yMax());
        if (x1 <= x0 || y1 <= y0) return;
        const int base = dev.nextIndex();
        const RGBA8 col = RGBA8::From(cmd.color);
        dev.Push(x0, dev.FlipY(y0), col, 0.f, 1.f);
        dev.Push(x1, dev.FlipY(y0), col, 1.f, 1.f);
        dev.Push(x1, dev.FlipY(y1), col, 1.f, 0.f);
        dev.Push(x0, dev.FlipY(y1), col, 0.f, 0.f);
        dev.Tri(base, base + 1, base + 2);
        dev.Tri(base, base + 2, base + 3);
        return;
    }
    // A turned picture goes out as two triangles corner to corner: four round
    // its centre left a pixel open where they meet on the software renderer.
    bool fanFromFirst = pixelExact || (tex && poly.size() == 4);
    if (fill < 1.f) {
        switch (cmd.fillMethod) {
            case FillMethod::Horizontal:
                if (cmd.fillOrigin == 0) Tessellate::ClipHalfPlane(poly, {1, 0}, r.x + r.width * fill);
                else Tessellate::ClipHalfPlane(poly, {-1, 0}, -(r.xMax() - r.width * fill));
                break;
            case FillMethod::Vertical:
                if (cmd.fillOrigin == 0) Tessellate::ClipHalfPlane(poly, {0, 1}, r.y + r.height * fill);
                else Tessellate::ClipHalfPlane(poly, {0, -1}, -(r.yMax() - r.height * fill));
                break;
            case FillMethod::Radial360: {
                // Origin 0 bottom, 1 right, 2 top, 3 left; the fill turns clockwise.
                static const float start[4] = {-90.f, 0.f, 90.f, 180.f};
                pie.clear();
                RadialFan(poly, c, start[Mathf::Clamp(cmd.fillOrigin, 0, 3)], fill, pie);
                poly.swap(pie);
                fanFromFirst = true;
                break;
            }
            case FillMethod::None: break;
        }
    }
    EmitPolygon(dev, poly, fanFromFirst, cmd, r, tex != nullptr, c, cmd.rotation);
}
}  // namespace

void DrawListRenderer::DrawCommandOn(GraphicsDevice& dev, const DrawCommand& cmd) {
    switch (cmd.kind) {
        case DrawCommand::Kind::Rect:
        case DrawCommand::Kind::Image: DrawShape(dev, cmd); break;
        case DrawCommand::Kind::Text: TextRenderer::Draw(dev, cmd); break;
        case DrawCommand::Kind::PushClip:
        case DrawCommand::Kind::PopClip: break;  // handled by Draw, which keeps the stack
    }
}

void DrawListRenderer::Draw(GraphicsDevice& dev, const DrawList& list) {
    std::vector<Rect> clips;
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.kind == DrawCommand::Kind::PushClip) {
            clips.push_back(clips.empty() ? cmd.rect : Intersect(clips.back(), cmd.rect));
            dev.SetClip(&clips.back());
            continue;
        }
        if (cmd.kind == DrawCommand::Kind::PopClip) {
            if (!clips.empty()) clips.pop_back();
            dev.SetClip(clips.empty() ? nullptr : &clips.back());
            continue;
        }
        DrawCommandOn(dev, cmd);
    }
    if (!clips.empty()) dev.SetClip(nullptr);
}
