#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

class LayoutTest : public UITest {};

TEST_F(LayoutTest, CanvasScaleMatchesWidthOrHeightInLogSpace) {
    struct Case { Vector2 screen; float match; float scale; };
    const Case cases[] = {
        {{540, 960}, 0.5f, 0.5f},            // same shape as the reference
        {{1080, 2400}, 0.f, 1.f},            // taller phone, matching width
        {{1080, 2400}, 1.f, 1.25f},          // matching height
        {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
        {{0, 0}, 0.5f, 1.f},                 // minimised window: no division by zero
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
}

// Anchors follow the window: a corner badge stays in its corner, a stretched
// bar keeps its margins, a centred box stays centred, at two window sizes.
TEST_F(LayoutTest, AnchorsFollowTheWindowAtTwoSizes) {
    Canvas* canvas = UIBuilder::Canvas("HUD");
    canvas->matchWidthOrHeight = 0.f;  // match width: one canvas unit = width / 1080 pixels
    RectTransform* badge = UIBuilder::Element(canvas->transform(), "Badge", {200, 100});
    badge->Place({1, 1}, {-50, -50}, {200, 100}, {1, 1});
    RectTransform* bar = UIBuilder::Element(canvas->transform(), "Bar");
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetOffsetMin({20, 40});
    bar->SetOffsetMax({-20, 140});
    RectTransform* box = UIBuilder::Element(canvas->transform(), "Box", {300, 300});

    struct Case { int w, h; };
    for (Case c : {Case{540, 960}, Case{1080, 2400}}) {
        Screen::SetSize(c.w, c.h);
        Settle();
        float s = c.w / 1080.f;
        EXPECT_TRUE(Near(ScreenRect(badge), {c.w - 250 * s, c.h - 150 * s, 200 * s, 100 * s})) << ScreenRect(badge);
        EXPECT_TRUE(Near(ScreenRect(bar), {20 * s, 40 * s, c.w - 40 * s, 100 * s})) << ScreenRect(bar);
        EXPECT_TRUE(Near(ScreenRect(box), {c.w / 2.f - 150 * s, c.h / 2.f - 150 * s, 300 * s, 300 * s})) << ScreenRect(box);
    }
}

TEST_F(LayoutTest, MovedTransformBecomesTheAnchoredPositionAndSurvivesAResize) {
    Canvas* canvas = UIBuilder::Canvas("HUD");
    canvas->matchWidthOrHeight = 0.f;
    RectTransform* coin = UIBuilder::Element(canvas->transform(), "Coin", {100, 100});
    coin->Place({1, 1}, {-100, -100}, {100, 100});
    Settle();
    // A tween moves the Transform in world space (screen pixels).
    Vector3 p = coin->transform()->position();
    coin->transform()->SetPosition(p + Vector3(-50, -25, 0));  // 100 x 50 canvas units at half scale
    EXPECT_NEAR(coin->anchoredPosition().x, -200.f, 1e-3f);
    EXPECT_NEAR(coin->anchoredPosition().y, -150.f, 1e-3f);
    Screen::SetSize(1080, 2400);
    Settle();
    EXPECT_NEAR(coin->transform()->position().x, 1080 - 200.f, 1e-3f);
    EXPECT_NEAR(coin->transform()->position().y, 2400 - 150.f, 1e-3f);
}

TEST_F(LayoutTest, ParentResizeMovesStretchedChildrenAtOnce) {
    Canvas* canvas = UIBuilder::Canvas("HUD");
    RectTransform* panel = UIBuilder::Element(canvas->transform(), "Panel", {400, 200});
    RectTransform* fill = UIBuilder::Element(panel->transform(), "Fill");
    fill->Stretch();
    RectTransform* corner = UIBuilder::Element(panel->transform(), "Corner", {10, 10});
    corner->Place({1, 1}, {0, 0}, {10, 10});
    panel->SetSizeDelta({800, 100});
    // No frame run: readers see the new layout straight away.
    EXPECT_EQ(fill->size(), Vector2(800, 100));
    EXPECT_EQ(corner->transform()->localPosition(), Vector3(400, 50, 0));
}

// A canvas wakes as a screen canvas the moment it is added; switching it to a
// world canvas afterwards must hand the object back to its parent.
TEST_F(LayoutTest, CanvasTurnedWorldAfterWakingHangsOnItsParentAgain) {
    GameObject* cup = GameObject::Create("Cup");
    cup->transform()->SetPosition({3, -2, 0});
    GameObject* label = GameObject::Create("Count", cup->transform());
    label->transform()->SetLocalPosition({0, 1.5f, 0});
    auto* canvas = label->AddComponent<Canvas>();
    EXPECT_EQ(label->transform()->position(), Vector3(270, 480, 0));  // driven to the screen for now
    canvas->renderMode = RenderMode::WorldSpace;
    label->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    Settle();
    EXPECT_EQ(label->transform()->position(), Vector3(3, -0.5f, 0));
    EXPECT_EQ(label->transform()->localScale(), Vector3(0.01f, 0.01f, 0.01f));  // set by hand: kept
    EXPECT_FALSE(canvas->rectTransform()->isDriven());
}

}  // namespace
