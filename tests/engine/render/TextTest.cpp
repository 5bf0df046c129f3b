/*
 * Checks text measurement on its own, then overlay drawing by reading pixels back from the target.
 * Each drawing test fills a DrawList, gives RenderSystem a source that returns it, calls Draw and
 * samples the result. Command rects have y going up from the bottom while PixelRGBA counts rows
 * from the top, so sample rows are flipped where the side matters.
 */
#include "RenderFixture.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/TextRenderer.h"

TEST(TextMeasure, WorksWithoutAWindowAndFollowsTheText) {
    ASSERT_TRUE(TextRenderer::Available()) << "fonts-dejavu-core must be installed";
    Vector2 one = TextRenderer::Measure("8", 40, false);
    Vector2 four = TextRenderer::Measure("8888", 40, false);
    EXPECT_GT(one.x, 10.f);
    // Digit advances add up, so four digits are four times as wide as one, within a pixel.
    EXPECT_NEAR(four.x, one.x * 4.f, 1.f);
    EXPECT_NEAR(four.y, one.y, 0.01f);
    // Doubling the font size need not double the width exactly, so a tenth of the width is
    // allowed.
    EXPECT_NEAR(TextRenderer::Measure("8888", 80, false).x, four.x * 2.f, four.x * 0.1f);
    EXPECT_GT(TextRenderer::Measure("Score", 40, true).x, TextRenderer::Measure("Score", 40, false).x);
    // Two lines are twice as tall; tags take no room; the coin takes about a glyph.
    EXPECT_NEAR(TextRenderer::Measure("a\nb", 40, false).y, one.y * 2.f, 0.5f);
    // Both strings hold the same bold 8 and plain 8, so a difference could only come from the
    // colour tag.
    EXPECT_FLOAT_EQ(TextRenderer::Measure("<b>8</b><color=#FF0000>8</color>", 40, false).x,
                    TextRenderer::Measure("<b>8</b>8", 40, false).x);
    // Subtracting the width of the lone 8 leaves the room taken by the icon.
    float coin = TextRenderer::Measure("8<sprite=\"coin\" index=0 color=FFCC00 >", 40, false).x - one.x;
    EXPECT_GT(coin, 30.f);
    EXPECT_LT(coin, 60.f);
    // Without rich text the tags are characters.
    EXPECT_GT(TextRenderer::Measure("<b>8</b>", 40, false, false).x, one.x * 4.f);
    // Wrapping breaks at spaces.
    Vector2 wrapped = TextRenderer::MeasureWrapped("one two three four", 40, false, 150.f);
    EXPECT_LE(wrapped.x, 150.f);
    // Four words do not fit in 150, so at least one break must have added a second line.
    EXPECT_GE(wrapped.y, one.y * 2.f);
}

TEST_F(RenderTest, AChangingCounterReusesCachedGlyphs) {
    // Static, so the capture-free lambda can return its address and the list outlives the test
    // body.
    static DrawList list;
    RenderSystem::SetOverlaySource([] { return &list; });
    DrawCommand t;
    t.kind = DrawCommand::Kind::Text;
    t.rect = Rect(0, 0, W, H);
    t.fontSize = 50;
    t.outlineColor = Color::black();
    t.outlineWidth = 3;
    // Rebuilds the list with a new counter value and draws one frame; everything but the text
    // stays as set above.
    auto frame = [&](int n) {
        list.Clear();
        t.text = "Score " + std::to_string(n) + " <sprite=\"coin\" index=0 color=FFCC00 >";
        list.commands.push_back(t);
        Draw();
    };
    for (int n = 0; n < 10; ++n) frame(n);  // every digit seen once, plain and outlined
    // Taken after the warm-up, so glyphs rasterised from here on count as a cache miss.
    int before = TextRenderer::RasterisedGlyphs();
    // Numbers from 100 to 399 use just the ten digits already seen, so 300 different strings must
    // add no glyph.
    for (int n = 100; n < 400; ++n) frame(n);
    EXPECT_EQ(TextRenderer::RasterisedGlyphs(), before);
    EXPECT_LE(RenderSystem::lastFrame().drawCalls, 3);  // glyph atlas, coin, glyph atlas
}

TEST_F(RenderTest, TextIsDrawnAlignedInItsRect) {
    static DrawList list;
    RenderSystem::SetOverlaySource([] { return &list; });
    struct Case { TextAlign align; bool leftHalf; bool topHalf; };
    const Case cases[] = {{TextAlign::UpperLeft, true, true}, {TextAlign::LowerRight, false, false}, {TextAlign::MiddleCenter, true, true}};
    for (auto& c : cases) {
        // Without this the text of the previous alignment would still be drawn and light its
        // quadrant.
        list.Clear();
        DrawCommand& t = list.Add(DrawCommand::Kind::Text);
        // The rect covers the whole target, so the alignment alone decides which quadrant is lit.
        t.rect = Rect(0, 0, W, H);
        t.text = "<b>WWW</b>";
        t.fontSize = 60;
        t.color = Color::white();
        t.align = c.align;
        Draw();
        // Count lit pixels per quadrant.
        int lit[2][2] = {{0, 0}, {0, 0}};
        // Every second pixel in each direction is enough. The first index is 1 for the top half
        // and the second is 1 for the left half, which lets the bools of a case index the table
        // directly.
        for (int y = 0; y < H; y += 2)
            for (int x = 0; x < W; x += 2)
                if (R(target->PixelRGBA(x, y)) > 200) lit[y < H / 2 ? 1 : 0][x < W / 2 ? 1 : 0]++;
        SCOPED_TRACE(static_cast<int>(c.align));
        EXPECT_GT(lit[c.topHalf][c.leftHalf], 50);
        if (c.align != TextAlign::MiddleCenter) {
            // The diagonally opposite quadrant must stay dark: for UpperLeft that is lit[0][0],
            // the lower right.
            EXPECT_EQ(lit[!c.topHalf][!c.leftHalf], 0);
        } else {
            EXPECT_GT(lit[0][0], 50);  // centred: in all four quadrants
        }
    }
}

TEST_F(RenderTest, RichTextDrawsTheCoinIconInGold) {
    static DrawList list;
    RenderSystem::SetOverlaySource([] { return &list; });
    DrawCommand& t = list.Add(DrawCommand::Kind::Text);
    t.rect = Rect(0, 0, W, H);
    t.text = "<sprite=\"coin\" index=0 color=FFCC00 >";
    t.fontSize = 100;
    Draw();
    uint32_t p = target->PixelRGBA(W / 2 + 20, H / 2);  // on the face, beside the mark
    // FFCC00 is red 255, green 204 and blue 0; the limits leave room for shading while still
    // ruling out a white or untinted icon.
    EXPECT_GT(R(p), 200);
    EXPECT_GT(G(p), 140);
    EXPECT_LT(B(p), 60);
}

TEST_F(RenderTest, GaugesFillFromTheirOrigin) {
    static DrawList list;
    RenderSystem::SetOverlaySource([] { return &list; });
    struct Case { FillMethod method; int origin; Vector2 filled; Vector2 empty; };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {60, 240}, {210, 240}},
        {FillMethod::Horizontal, 1, {210, 240}, {60, 240}},
        {FillMethod::Vertical, 0, {135, 170}, {135, 310}},
        {FillMethod::Radial360, 2, {180, 300}, {90, 300}},  // from the top, clockwise: the right half first
    };
    for (auto& c : cases) {
        // Packs method and origin into one number, so the two horizontal cases can be told apart
        // in a failure.
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        list.Clear();
        DrawCommand& g = list.Add(DrawCommand::Kind::Image);
        // Spans x 35 to 235 and y 140 to 340, so its centre is (135, 240). Half a horizontal fill
        // from the left ends at x = 135, which puts the sample at 60 inside and the one at 210
        // outside.
        g.rect = Rect(35, 140, 200, 200);
        g.cornerRadius = 20;
        g.color = Color::green();
        g.fillMethod = c.method;
        g.fillOrigin = c.origin;
        g.fillAmount = 0.5f;
        Draw();
        // Sample points are given with y up like the rect, so the row is flipped: y = 170 reads
        // row H - 1 - 170.
        EXPECT_GT(G(target->PixelRGBA(static_cast<int>(c.filled.x), H - 1 - static_cast<int>(c.filled.y))), 200);
        EXPECT_LT(G(target->PixelRGBA(static_cast<int>(c.empty.x), H - 1 - static_cast<int>(c.empty.y))), 100);
    }
}

TEST_F(RenderTest, ClipRectsHideWhatIsOutside) {
    static DrawList list;
    RenderSystem::SetOverlaySource([] { return &list; });
    list.Clear();
    // Keeps the left half; the red rect below spans the full width, so red on the right would mean
    // the clip had failed.
    list.Add(DrawCommand::Kind::PushClip).rect = Rect(0, 0, W / 2.f, H);
    DrawCommand& r = list.Add(DrawCommand::Kind::Rect);
    r.rect = Rect(0, 0, W, H);
    r.color = Color::red();
    list.Add(DrawCommand::Kind::PopClip);
    // Lies in the half that was clipped away, so it shows up only if PopClip really restored the
    // full area.
    DrawCommand& after = list.Add(DrawCommand::Kind::Rect);
    after.rect = Rect(W - 10.f, 0, 10, 10);
    after.color = Color::green();
    Draw();
    EXPECT_GT(R(target->PixelRGBA(10, H / 2)), 200);
    EXPECT_LT(R(target->PixelRGBA(W - 30, H / 2)), 100);
    EXPECT_GT(G(target->PixelRGBA(W - 5, H - 5)), 200);  // drawn after the pop: not clipped
}
