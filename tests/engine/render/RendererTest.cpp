/*
 * Draws small scenes through RenderSystem and checks them in two ways: by colours at chosen world
 * points, and by the renderer and draw-call counts of the last frame. The tests cover shared
 * materials, shading, batching, depth order, culling, disabled objects and the area that shapes
 * fill. Positions matter, because the fixture's camera shows 10 units of height and about 5.6 of
 * width at z = 0.
 */
#include <SDL.h>

#include "RenderFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// The diameter goes into the renderer's size and leaves the object's scale at its default. The
// material is shared, not copied, so recolouring it reaches other balls that use it.
ShapeRenderer* Ball(Vector2 at, const MaterialPtr& m, float diameter = 1.f) {
    GameObject* g = GameObject::Create("Ball");
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* r = g->AddComponent<ShapeRenderer>(Shape::Ball);
    r->size = {diameter, diameter};
    r->SetSharedMaterial(m);
    return r;
}
}  // namespace

TEST_F(RenderTest, ASharedMaterialRecoloursEveryObjectThatUsesIt) {
    auto red = Material::Create("Red", Color::red());
    ShapeRenderer* a = Ball({-2, 0}, red, 2.f);
    ShapeRenderer* b = Ball({2, 0}, red, 2.f);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());  // identity, not value
    Draw();
    EXPECT_GT(R(PixelAt({-2, 0})), 150);
    EXPECT_LT(B(PixelAt({2, 0})), 60);

    // Neither renderer is touched here; both must pick up the change through the material they
    // point to.
    red->SetColor(Color::blue());
    Draw();
    EXPECT_GT(B(PixelAt({-2, 0})), 150);
    EXPECT_GT(B(PixelAt({2, 0})), 150);

    // Asking one renderer for its own material leaves the others on the shared one.
    a->material()->SetColor(Color::green());
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(b->sharedMaterial(), red);
    Draw();
    EXPECT_GT(G(PixelAt({-2, 0})), 150);
    EXPECT_GT(B(PixelAt({2, 0})), 150);
}

TEST_F(RenderTest, BallsLookLitAndRound) {
    Ball({0, 0}, Material::Create("Ball", Color::Hex(0xE63946)), 6.f);
    Draw();
    // Both points lie inside the disc of radius 3, at about 1.3 and 2.5 from its centre, so the
    // difference comes from shading and not from the background.
    uint32_t highlight = PixelAt({-0.9f, 1.0f}), shade = PixelAt({1.8f, -1.8f});
    EXPECT_GT(R(highlight) + G(highlight) + B(highlight), R(shade) + G(shade) + B(shade) + 120) << "lit from the top-left";
    // Outside the disc (the bounding square's corner) is background.
    uint32_t corner = PixelAt({2.8f, 2.8f});
    EXPECT_EQ(R(corner), 0x20);
    EXPECT_EQ(B(corner), 0x40);
}

TEST_F(RenderTest, DrawsBatchPerMaterialAndTexture) {
    auto a = Material::Create("A", Color::red()), b = Material::Create("B", Color::green());
    for (int i = 0; i < 50; ++i) {
        // Materials alternate from ball to ball, and textures from sprite to sprite. Merging just
        // neighbours in creation order would leave about a hundred draw calls.
        Ball({-2.4f + 0.096f * static_cast<float>(i), 1}, i % 2 ? a : b, 0.3f);
        GameObject* g = GameObject::Create("Sprite");
        g->transform()->SetPosition({-2.4f + 0.096f * static_cast<float>(i), -1, 0});
        g->AddComponent<SpriteRenderer>(i % 2 ? "star" : "coin");
    }
    GameObject* gate = GameObject::Create("Gate");
    gate->transform()->SetLocalScale({4, 1, 1});
    gate->AddComponent<ShapeRenderer>(Shape::Box)->SetSharedMaterial(a);
    Draw();
    // 100 untextured shapes of two materials and two textures' worth of sprites.
    EXPECT_LE(RenderSystem::lastFrame().drawCalls, 3);
    // 50 balls, 50 sprites and the gate.
    EXPECT_EQ(RenderSystem::lastFrame().renderersDrawn, 101);
}

TEST_F(RenderTest, FarObjectsDrawFirstAndOffscreenOnesAreCulled) {
    auto front = Material::Create("Front", Color::red()), back = Material::Create("Back", Color::blue());
    GameObject* bg = GameObject::Create("Background");
    bg->transform()->SetPosition({0, 0, 1});
    // Large enough to fill the view even one unit behind z = 0, so any point off the ball shows
    // the panel.
    bg->transform()->SetLocalScale({20, 20, 1});
    auto* panel = bg->AddComponent<ShapeRenderer>(Shape::Box);
    panel->SetSharedMaterial(back);
    panel->shaded = false;
    Ball({0, 0}, front, 2.f);  // created after, but nearer: on top either way
    Ball({0, 100}, front, 2.f);  // far above the view
    Draw();
    EXPECT_GT(R(PixelAt({0, 0})), 150);
    EXPECT_GT(B(PixelAt({2, 3})), 150);
    // The panel and the near ball. The ball at y = 100 is far beyond the 5 units visible above the
    // centre, so it is not counted.
    EXPECT_EQ(RenderSystem::lastFrame().renderersDrawn, 2);
}

TEST_F(RenderTest, InactiveAndDisabledRenderersDoNotDraw) {
    auto m = Material::Create("M", Color::white());
    ShapeRenderer* a = Ball({-2, 0}, m, 2.f);
    ShapeRenderer* b = Ball({2, 0}, m, 2.f);
    // One renderer is switched off as a component and the other through its object; either must be
    // enough to stop the drawing.
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(RenderSystem::lastFrame().renderersDrawn, 0);
    b->gameObject()->SetActive(true);
    Object::Destroy(a->gameObject());
    // The step after Destroy lets the removal take effect, leaving b as the one renderer drawn.
    Engine::StepHeadless();
    Draw();
    EXPECT_EQ(RenderSystem::lastFrame().renderersDrawn, 1);
}

TEST_F(RenderTest, ShapesCoverTheirBounds) {
    // inside and outside are world points, and the shape stands at the origin. The cup is 2 wide,
    // so -0.95 hits its wall just within the edge at -1, and -1.3 is past it.
    struct Case { Shape shape; Vector3 scale; Vector2 inside; Vector2 outside; };
    // Cups and buckets are open at the top: their middle shows the faint inside, their wall is solid.
    const Case cases[] = {
        {Shape::Box, {4, 1, 1}, {1.8f, 0}, {0, 0.8f}},
        {Shape::Blade, {3, 0.4f, 1}, {1.2f, 0}, {0, 0.5f}},
        {Shape::Cup, {2, 2, 1}, {-0.95f, 0}, {-1.3f, 0}},
        {Shape::Bucket, {3, 2, 1}, {0, -0.95f}, {0, -1.3f}},
        {Shape::Segment, {2, 1, 1}, {0.9f, 0}, {0, 0.5f}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        Engine::Reset();
        // The reset also removes the camera, so SetUp builds the scene anew and each shape is
        // drawn alone.
        SetUp();
        GameObject* g = GameObject::Create("Shape");
        g->transform()->SetLocalScale(c.scale);
        auto* r = g->AddComponent<ShapeRenderer>(c.shape);
        r->SetSharedMaterial(Material::Create("White", Color::white()));
        Bounds b = r->bounds();
        // A segment's bounds are its length plus its thickness, here 2 + thickness, while the
        // other shapes match their scale.
        EXPECT_NEAR(b.size().x, c.scale.x + (c.shape == Shape::Segment ? r->thickness : 0.f), 1e-4);
        Draw();
        // A white shape must stay above 180 even where it is shaded, while the background's green
        // is 0x20, 32, well under 100.
        EXPECT_GT(G(PixelAt(c.inside)), 180);
        EXPECT_LT(G(PixelAt(c.outside)), 100);
    }
}
