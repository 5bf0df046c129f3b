// Panels and buttons drawn from the UI's draw list: rounded corners, a
// border inside the edge and a vertical gradient, on the offscreen renderer.
#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

namespace {

class PanelDrawTest : public RenderTest {
protected:
    // Draws one command over the camera's background.
    void DrawOne(const DrawCommand& cmd) {
        list.commands = {cmd};
        RenderSystem::SetOverlaySource([this]() -> const DrawList* { return &list; });
        Draw();
    }
    // The pixel at y-up screen coordinates.
    uint32_t At(int x, int yUp) const { return target->PixelRGBA(x, H - 1 - yUp); }
    DrawList list;
};

DrawCommand Panel(Rect r, float radius) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Image;
    d.rect = r;
    d.cornerRadius = radius;
    d.color = Color::white();
    return d;
}

TEST_F(PanelDrawTest, RoundedCornersStayClearAndTheBorderFollowsThem) {
    DrawCommand d = Panel({50, 100, 170, 200}, 40);
    d.color = Color::Hex(0xFFFFFF);
    d.borderColor = Color::Hex(0xFF0000);
    d.borderWidth = 8;
    DrawOne(d);
    const uint32_t background = At(5, 5);
    EXPECT_EQ(R(background), 0x20);
    // The four box corners lie outside the rounded outline.
    for (auto [x, y] : {std::pair{51, 101}, std::pair{218, 101}, std::pair{51, 298}, std::pair{218, 298}})
        EXPECT_EQ(At(x, y), background) << x << ", " << y;
    // The border runs along the straight edges and round the corners.
    for (auto [x, y] : {std::pair{53, 200}, std::pair{216, 200}, std::pair{135, 103}, std::pair{135, 296},
                        std::pair{64, 114}})  // on the bottom-left arc, 45° from its centre (90, 140)
        EXPECT_TRUE(R(At(x, y)) > 200 && G(At(x, y)) < 60) << "border at " << x << ", " << y;
    EXPECT_EQ(At(135, 200) & 0xFFFFFF00u, 0xFFFFFF00u);  // the fill inside
}

TEST_F(PanelDrawTest, TheGradientRunsFromTopToBottomAtAnySize) {
    for (Rect r : {Rect{40, 60, 190, 360}, Rect{40, 200, 190, 60}}) {
        DrawCommand d = Panel(r, 20);
        d.gradient = true;
        d.gradientTop = Color::Hex(0x00FF00);
        d.gradientBottom = Color::Hex(0x0000FF);
        DrawOne(d);
        const int x = static_cast<int>(r.center().x);
        const uint32_t top = At(x, static_cast<int>(r.yMax()) - 3), bottom = At(x, static_cast<int>(r.y) + 3);
        EXPECT_GT(G(top), 230) << r.height;
        EXPECT_LT(B(top), 25) << r.height;
        EXPECT_GT(B(bottom), 230) << r.height;
        EXPECT_LT(G(bottom), 25) << r.height;
        const uint32_t middle = At(x, static_cast<int>(r.center().y));
        EXPECT_NEAR(G(middle), B(middle), 12) << r.height;
        // The corner radius is pixels whatever the size: the same clear corner on both.
        EXPECT_EQ(R(At(static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1)), 0x20) << r.height;
        EXPECT_GT(G(At(static_cast<int>(r.x) + 21, static_cast<int>(r.y) + 21)) + B(At(static_cast<int>(r.x) + 21, static_cast<int>(r.y) + 21)), 200);
    }
}

// The software renderer (offscreen pictures, the gallery) once dropped an
// upright picture whole at some fractional sizes.
TEST_F(PanelDrawTest, UprightPicturesAreDrawnAtFractionalSizesAndPlaces) {
    for (float size : {60.f, 60.004f, 60.3f, 83.852f, 167.704f})
        for (float x : {20.f, 20.25f, 20.5f}) {
            DrawCommand d = Panel({x, 100.5f, size, size}, 0);
            d.sprite = "white";
            d.color = Color::Hex(0xFFD23F);
            DrawOne(d);
            EXPECT_EQ(R(At(static_cast<int>(x + size / 2), static_cast<int>(100.5f + size / 2))), 0xFF) << size << " at " << x;
        }
}

// Turned pictures (a star mark on an arc, a tilted card) go out as a fan of
// triangles; none may be dropped whatever the angle, size or place.
TEST_F(PanelDrawTest, TurnedPicturesAreDrawnAtAnyAngle) {
    for (float angle : {0.0001f, 5.f, 30.f, -45.f, 90.f})
        for (float size : {60.f, 83.852f})
            for (const char* sprite : {"white", "star"}) {
                DrawCommand d = Panel({40.25f, 100.5f, size, size}, 0);
                d.sprite = sprite;
                d.rotation = angle;
                d.color = Color::Hex(0xFFD23F);
                DrawOne(d);
                const int cx = static_cast<int>(40.25f + size / 2), cy = static_cast<int>(100.5f + size / 2);
                for (auto [dx, dy] : {std::pair{0, 0}, std::pair{4, 0}, std::pair{0, -4}})
                    EXPECT_EQ(R(At(cx + dx, cy + dy)), 0xFF) << sprite << " " << size << " at " << angle << " degrees, " << dx << ", " << dy;
            }
}

}  // namespace
