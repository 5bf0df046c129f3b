#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/VectorDrawing.h"

namespace {
double AlphaSum(const VectorDrawing::Raster& r) {
    double s = 0;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) s += r.Alpha(x, y) / 255.0;
    return s;
}
int Channel(const VectorDrawing::Raster& r, int x, int y, int c) { return r.rgba[(static_cast<size_t>(y) * r.width + x) * 4 + c]; }
}  // namespace

// Coverage is measured, not sampled: a shape's alpha adds up to its area and
// an edge through the middle of a pixel half-covers it.
TEST(VectorDrawingTest, CoverageAddsUpToTheShapesArea) {
    VectorDrawing d(100, 100);
    d.Fill(VectorPath().Circle({50, 50}, 30), Color::white());
    EXPECT_NEAR(AlphaSum(d.Rasterize(100, 100)), Mathf::PI * 900.0, Mathf::PI * 900.0 * 0.003);

    VectorDrawing half(10, 10);
    half.Fill(VectorPath().Rectangle({2.5f, 2, 5, 6}), Color::white());
    auto r = half.Rasterize(10, 10);
    EXPECT_EQ(r.Alpha(4, 5), 255);
    EXPECT_NEAR(r.Alpha(2, 5), 128, 1);  // the left edge at x = 2.5
    EXPECT_NEAR(r.Alpha(7, 5), 128, 1);
    EXPECT_EQ(r.Alpha(8, 5), 0);
    EXPECT_EQ(r.Alpha(4, 1), 0);  // y up: the rectangle spans rows 2..7 from the top too
    EXPECT_EQ(r.Alpha(4, 2), 255);
}

TEST(VectorDrawingTest, FillRulesErasersAndClips) {
    VectorPath ring = VectorPath().Circle({50, 50}, 40).Circle({50, 50}, 20);
    struct Case {
        const char* what;
        std::function<void(VectorDrawing&)> draw;
        int centre, between, outside;  // alpha at r = 0, r = 30, r = 45
    };
    const Case cases[] = {
        {"non-zero ring", [&](VectorDrawing& d) { d.Fill(ring, Color::white()); }, 255, 255, 0},
        {"even-odd ring", [&](VectorDrawing& d) { d.Fill(ring, Color::white(), FillRule::EvenOdd); }, 0, 255, 0},
        {"erased centre",
         [&](VectorDrawing& d) {
             d.Fill(VectorPath().Circle({50, 50}, 40), Color::white());
             d.Erase(VectorPath().Circle({50, 50}, 20));
         },
         0, 255, 0},
        {"clipped square",
         [&](VectorDrawing& d) {
             d.PushClip(VectorPath().Circle({50, 50}, 40));
             d.Fill(VectorPath().Rectangle({0, 0, 100, 100}), Color::white());
             d.PopClip();
         },
         255, 255, 0},
        {"stroke of a circle", [&](VectorDrawing& d) { d.Stroke(VectorPath().Circle({50, 50}, 30), Color::white(), 8); }, 0, 255, 0},
    };
    for (const Case& c : cases) {
        VectorDrawing d(100, 100);
        c.draw(d);
        auto r = d.Rasterize(100, 100);
        EXPECT_EQ(r.Alpha(50, 50), c.centre) << c.what;
        EXPECT_EQ(r.Alpha(80, 50), c.between) << c.what;
        EXPECT_EQ(r.Alpha(95, 50), c.outside) << c.what;
    }
}

// Joins and caps: a stroke is the set of points within half its width of the
// line, so a sharp turn leaves no notch and overlapping pieces do not cancel.
TEST(VectorDrawingTest, StrokesCoverHalfTheirWidthEachSideWithRoundJoinsAndCaps) {
    VectorDrawing d(100, 100);
    d.Stroke(VectorPath().MoveTo({20, 20}).LineTo({80, 20}).LineTo({20, 60}), Color::white(), 10);
    auto r = d.Rasterize(100, 100);
    EXPECT_EQ(r.Alpha(50, 100 - 20), 255);
    EXPECT_EQ(r.Alpha(50, 100 - 26), 0);
    EXPECT_EQ(r.Alpha(83, 100 - 20), 255);   // round join reaches past the corner
    EXPECT_EQ(r.Alpha(16, 100 - 20), 255);   // round cap
    EXPECT_EQ(r.Alpha(12, 100 - 20), 0);
    EXPECT_EQ(r.Alpha(50, 100 - 40), 255);   // the diagonal leg

    VectorDrawing butt(100, 100);
    butt.Stroke(VectorPath().MoveTo({20, 20}).LineTo({80, 20}), Color::white(), 10, LineCap::Butt);
    EXPECT_EQ(butt.Rasterize(100, 100).Alpha(17, 80), 0);
}

TEST(VectorDrawingTest, TransformsAndGradientsFollowTheDrawing) {
    VectorDrawing d(100, 100);
    d.PushTransform(VectorAffine::Translate({50, 0}));
    d.Fill(VectorPath().Rectangle({0, 0, 50, 100}), VectorPaint::Linear({0, 0}, Color(1, 0, 0), {50, 0}, Color(0, 0, 1)));
    d.PopTransform();
    auto r = d.Rasterize(100, 100);
    EXPECT_EQ(r.Alpha(25, 50), 0);
    EXPECT_GT(Channel(r, 51, 50, 0), 240);   // red at the gradient's start
    EXPECT_GT(Channel(r, 98, 50, 2), 240);   // blue at its end
    EXPECT_NEAR(Channel(r, 75, 50, 0), 128, 4);

    // A drawing placed inside another at half size, rotated a quarter turn.
    VectorDrawing bar(100, 100);
    bar.Fill(VectorPath().Rectangle({0, 40, 100, 20}), Color::white());
    VectorDrawing host(100, 100);
    host.Draw(bar, VectorAffine::Rotate(90, {50, 50}) * VectorAffine::Translate({25, 25}) * VectorAffine::Scale(0.5f));
    auto h = host.Rasterize(100, 100);
    EXPECT_EQ(h.Alpha(50, 30), 255);
    EXPECT_EQ(h.Alpha(30, 50), 0);
}
