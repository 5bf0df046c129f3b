// The bare side the renderer is measured against: 2000 lit spheres in one
// SDL_RenderGeometry call and 50 changing texts through a glyph cache of the
// same kind as the engine's, 540x960 on SDL's software renderer. The render
// bench draws the same scene through the engine; the UI bench prints its
// figures beside this one's, so both compare against one thing.
#pragma once
#include <string>

#include "engine/core/Math.h"

namespace bare_scene {

constexpr int kW = 540, kH = 960;
constexpr int kBalls = 2000;
constexpr int kTexts = 50;
constexpr float kRadius = 0.3f;
constexpr float kCamDistance = 24.f;
constexpr int kSegments = 12;  // what the engine uses for a ball of this size (10 px) at the default quality

// Where ball i is in frame f (world units on z = 0): a slow drift inside the view.
Vector2 BallPos(int i, int f);
// The text t shows in frame f.
std::string TextOf(int t, int f);

class BareScene {
public:
    BareScene();
    ~BareScene();
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;
    // Draws the next frame.
    void DrawFrame();
    int triangles() const;

private:
    struct State;
    State* m_State;
};

// Seconds per bare frame, measured over at least `minSeconds` (after one
// frame that makes the glyphs, as in a running game).
double MeasureFrame(double minSeconds);

}  // namespace bare_scene
