/*
 * Checks what the UI hands to the renderer: tests build small canvases, let them settle and read
 * the frame's draw list for the kind, order, pixel rectangle, alpha and font size of its commands.
 * Expected pixels rest on the fixture's 540 x 960 window, where a screen canvas draws at half
 * scale. The two auto-size tests ask the text for its font size directly and need no frame. They
 * replace the static text measure, so each puts the default back at its end.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

class DrawListTest : public UITest {
protected:
    // Copies just the kinds, in drawing order, so that a test can compare the whole sequence at
    // once, including commands it did not expect.
    static std::vector<DrawCommand::Kind> Kinds() {
        std::vector<DrawCommand::Kind> k;
        for (auto& c : UI::FrameDrawList().commands) k.push_back(c.kind);
        return k;
    }
};

TEST_F(DrawListTest, TextAndImageLandInPixelsWithGroupAlpha) {
    Canvas* c = UIBuilder::Canvas("HUD");
    CanvasGroup* g = UIBuilder::Panel(c->transform(), "Panel");
    g->alpha = 0.5f;
    Image* gauge = UIBuilder::Image(g->transform(), "Gauge", Color(1, 0, 0, 0.8f), {400, 60}, "bar");
    gauge->fillMethod = FillMethod::Horizontal;
    gauge->fillAmount = 0.25f;
    gauge->rectTransform()->Place({0.5f, 1.f}, {0, -100}, {400, 60});
    Text* t = UIBuilder::Text(g->transform(), "Coins", "<b>12</b> <sprite=\"coin\" index=0 color=FFCC00 >", 80, {400, 100});
    t->outlineWidth = 4;
    t->outlineColor = Color::black();
    Settle();

    const auto& cmds = UI::FrameDrawList().commands;
    // Stops the test before cmds[0] and cmds[1] are read from a list that is too short.
    ASSERT_EQ(cmds.size(), 2u);
    const DrawCommand& img = cmds[0];
    EXPECT_EQ(img.kind, DrawCommand::Kind::Image);
    // The gauge hangs 100 units below the top centre, so its middle is at (270, 960 - 50) and its
    // 400 x 60 become 200 x 30 pixels. The rectangle is the full one; the quarter fill travels
    // separately in fillAmount.
    EXPECT_TRUE(Near(img.rect, {170, 960 - 50 - 15, 200, 30})) << img.rect;
    // The image's own 0.8 times the group's 0.5. The text below starts from full alpha and so gets
    // 0.5.
    EXPECT_FLOAT_EQ(img.color.a, 0.4f);
    EXPECT_EQ(img.sprite, "bar");
    EXPECT_EQ(img.fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(img.fillAmount, 0.25f);

    const DrawCommand& txt = cmds[1];
    EXPECT_EQ(txt.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(txt.text, t->text);  // rich text goes through untouched
    EXPECT_FLOAT_EQ(txt.fontSize, 40.f);
    EXPECT_FLOAT_EQ(txt.outlineWidth, 2.f);
    EXPECT_FLOAT_EQ(txt.color.a, 0.5f);

    g->alpha = 0.f;  // a faded-out screen draws nothing
    Settle();
    EXPECT_TRUE(UI::FrameDrawList().commands.empty());
}

TEST_F(DrawListTest, PopScaleOnTheTransformGrowsTheDrawnText) {
    Canvas* c = UIBuilder::Canvas("HUD");
    Text* t = UIBuilder::Text(c->transform(), "Score", "10", 100, {300, 120});
    t->transform()->SetLocalScale({1.25f, 1.25f, 1});
    Settle();
    const DrawCommand& d = UI::FrameDrawList().commands.at(0);
    // The transform's scale and the canvas's multiply: 100 * 1.25 * 0.5 = 62.5, and the width 300
    // * 1.25 * 0.5 = 187.5.
    EXPECT_FLOAT_EQ(d.fontSize, 62.5f);
    EXPECT_FLOAT_EQ(d.rect.width, 187.5f);
}

TEST_F(DrawListTest, CanvasesDrawInSortOrderAndMasksWrapChildren) {
    // The canvas with the higher order is created first, so drawing in creation order would fail
    // the check.
    Canvas* top = UIBuilder::Canvas("Top", 5);
    UIBuilder::Image(top->transform(), "T", Color::white());
    Canvas* bottom = UIBuilder::Canvas("Bottom", 0);
    RectTransform* view = UIBuilder::Element(bottom->transform(), "View", {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    UIBuilder::Image(view->transform(), "Inside", Color::white());
    Settle();
    using K = DrawCommand::Kind;
    // The clip opens and closes around the masked child only; the last image belongs to the upper
    // canvas and is drawn after the clip is gone. The clip is the view's 200 x 200 units, 100 x
    // 100 pixels about the centre (270, 480).
    EXPECT_EQ(Kinds(), std::vector<K>({K::PushClip, K::Image, K::PopClip, K::Image}));
    EXPECT_TRUE(Near(UI::FrameDrawList().commands[0].rect, {220, 430, 100, 100}));
}

TEST_F(DrawListTest, AutoSizeShrinksLongTextToFit) {
    Canvas* c = UIBuilder::Canvas("HUD");
    Text* t = UIBuilder::Text(c->transform(), "Count", "1234/5000", 100, {300, 120});
    t->autoSize = true;
    Text::SetMeasure([](const std::string& s, float size, bool) { return Vector2(s.size() * size * 0.5f, size); });
    // At 100 the text would be 450 wide, so the size is cut by 300 / 450 to 66.67.
    EXPECT_FLOAT_EQ(t->EffectiveFontSize(), 300.f / 4.5f);  // 9 glyphs of half an em
    t->text = "12";
    EXPECT_FLOAT_EQ(t->EffectiveFontSize(), 100.f);  // fits: never grows past fontSize
    Text::SetMeasure(nullptr);
}

TEST_F(DrawListTest, AutoSizeFitsTheTextAsDrawnOnASmallScreen) {
    // Glyphs land on whole pixels: each takes a pixel more than its share of
    // the em, so a text drawn a quarter size is relatively wider than at its
    // size in canvas units. It must fit as drawn, at every pixel scale.
    Canvas* c = UIBuilder::Canvas("HUD");
    Text* t = UIBuilder::Text(c->transform(), "Hint", "0123456789", 40, {190, 60});
    t->autoSize = true;
    // The extra pixel for each glyph weighs more at small scales. For ten glyphs in 190 units the
    // largest size is 36 at scale 1, but at 0.25 it is 7.5 pixels, or 30 units.
    auto measure = [](const std::string& s, float size, bool) { return Vector2(s.size() * (size * 0.5f + 1.f), size); };
    Text::SetMeasure(measure);
    for (float ps : {1.f, 0.5f, 0.25f}) {
        // EffectiveFontSize answers in canvas units; times the scale it is the size in pixels, at
        // which the text is measured. Dividing the width by the scale brings it back to units for
        // comparison with the box.
        const float drawn = t->EffectiveFontSize(ps) * ps;
        EXPECT_LE(measure(t->text, drawn, false).x / ps, 190.f * 1.001f) << "pixel scale " << ps;
        EXPECT_GT(measure(t->text, drawn, false).x / ps, 190.f * 0.9f) << "shrunk no more than needed, pixel scale " << ps;
    }
    Text::SetMeasure(nullptr);
}

TEST_F(DrawListTest, WorldCanvasTextFollowsItsObjectThroughTheCamera) {
    GameObject* camGo = GameObject::Create("Camera");
    // The camera looks along +z, ten units in front of the gate's plane, which is the distance
    // given to PixelsPerUnitAt below.
    camGo->transform()->SetPosition({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    GameObject* gate = GameObject::Create("Gate");
    gate->transform()->SetPosition({1, 2, 0});
    Canvas* label = UIBuilder::WorldCanvas("Label", gate->transform(), {200, 100});
    UIBuilder::Text(label->transform(), "Number", "X2", 60, {200, 100});
    Settle();
    const DrawCommand& d = UI::FrameDrawList().commands.at(0);
    Vector3 at = cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(d.rect.center().x, at.x, 0.01f);
    EXPECT_NEAR(d.rect.center().y, at.y, 0.01f);
    EXPECT_NEAR(d.fontSize, 0.6f * cam->PixelsPerUnitAt(10), 0.01f);  // 60 units of 0.01

    gate->transform()->SetPosition({-1, 0, 0});  // the gate moves: so does its number
    Settle();
    Vector3 moved = cam->WorldToScreenPoint({-1, 0, 0});
    EXPECT_NEAR(UI::FrameDrawList().commands.at(0).rect.center().x, moved.x, 0.01f);

    // The gate is now five units behind the camera. Its projected point would mean nothing there,
    // so the canvas must add no command at all.
    camGo->transform()->SetPosition({0, 0, 5});  // the camera went past it: not drawn
    Settle();
    EXPECT_TRUE(UI::FrameDrawList().commands.empty());
}

}  // namespace
