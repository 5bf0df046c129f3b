// A picture recorded as vector operations (fills, strokes, erasers, clips)
// in a view box of width x height units, y up, and rasterised at any size
// with anti-aliasing by coverage: each pixel's share inside a shape is
// measured (sixteen sub-rows, exact spans across), so edges are smooth at 16
// pixels and at 1024 alike. Arcs are flattened for the size drawn.
//
//   VectorDrawing d(100, 100);
//   d.Fill(VectorPath().Circle({50, 50}, 45), Color::white());
//   d.Stroke(VectorPath().MoveTo({30, 50}).LineTo({70, 50}), Color::black(), 8);
//   VectorDrawing::Raster r = d.Rasterize(48, 48);
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/VectorAffine.h"
#include "engine/render/VectorPath.h"

enum class FillRule { NonZero, EvenOdd };
enum class LineCap { Butt, Round, Square };

// A colour, or a linear gradient from `from` at p0 to `to` at p1 (local units).
struct VectorPaint {
    Color from = Color::white(), to = Color::white();
    Vector2 p0, p1;
    bool gradient = false;

    VectorPaint() = default;
    VectorPaint(Color c) : from(c), to(c) {}  // NOLINT: a colour is a paint
    static VectorPaint Linear(Vector2 p0, Color from, Vector2 p1, Color to) {
        VectorPaint p(from);
        p.to = to;
        p.p0 = p0;
        p.p1 = p1;
        p.gradient = true;
        return p;
    }
};

class VectorDrawing {
public:
    // Straight (not premultiplied) RGBA, rows from the top.
    struct Raster {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        // Alpha of a pixel (x from the left, y from the top), 0 outside.
        int Alpha(int x, int y) const;
    };

    explicit VectorDrawing(float width = 100.f, float height = 100.f) : m_Width(width), m_Height(height) {}
    float width() const { return m_Width; }
    float height() const { return m_Height; }
    bool empty() const { return m_Ops.empty(); }

    void Fill(const VectorPath& path, const VectorPaint& paint, FillRule rule = FillRule::NonZero);
    // A line of `width` units along the path, round joins.
    void Stroke(const VectorPath& path, const VectorPaint& paint, float width, LineCap cap = LineCap::Round);
    // Clears what was drawn under the path (a cut-out).
    void Erase(const VectorPath& path, FillRule rule = FillRule::NonZero);
    void EraseStroke(const VectorPath& path, float width, LineCap cap = LineCap::Round);
    // Until the matching PopClip, drawing shows only inside the path (and inside every clip pushed before).
    void PushClip(const VectorPath& path, FillRule rule = FillRule::NonZero);
    void PopClip();
    // Until the matching PopTransform, paths are mapped through `t` (after the ones pushed before).
    void PushTransform(const VectorAffine& t);
    void PopTransform();
    // Another drawing's operations, its view box mapped through `at`.
    void Draw(const VectorDrawing& other, const VectorAffine& at);

    // The view box stretched over width x height pixels.
    Raster Rasterize(int width, int height) const;

private:
    enum class Kind { Fill, Stroke, Erase, EraseStroke, PushClip, PopClip };
    struct Operation {
        Kind kind;
        VectorPath path;
        VectorAffine transform;  // local units to view units
        VectorPaint paint;       // gradient points already in view units
        FillRule rule = FillRule::NonZero;
        float width = 0;
        LineCap cap = LineCap::Round;
    };
    void Add(Kind kind, const VectorPath& path, const VectorPaint& paint, FillRule rule, float width, LineCap cap);

    float m_Width, m_Height;
    std::vector<Operation> m_Ops;
    std::vector<VectorAffine> m_Transforms;
    int m_OpenClips = 0;
};
