// Layout containers: tables of size flags x alignments x minimum sizes and
// the child rectangles they give, minimum sizes growing through nested
// containers, the deferred re-sort, and a screen-like tree at three phone
// sizes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using F = SizeFlags;

// One child of a table row. `min` goes to the layout's minimumSize, not to the element's own size,
// and the defaults mean Fill on both axes with a stretch ratio of 1, so a row can write just `{a}`
// for a child that does not expand.
struct ChildDef {
    Vector2 min;
    SizeFlags h = F::Fill;
    SizeFlags v = F::Fill;
    float ratio = 1.f;
};

class ContainerTest : public UITest {
protected:
    // The base SetUp runs first, then the window size, then the canvas. Tests that need another
    // scale call Screen::SetSize again and settle before they read rectangles.
    void SetUp() override {
        UITest::SetUp();
        Screen::SetSize(1080, 1920);  // one canvas unit is one pixel
        canvas = UIBuilder::Canvas("Test");
    }
    // A container element of `size` centred on the canvas.
    template <class C>
    C* Make(Vector2 size) {
        RectTransform* rt = UIBuilder::Element(canvas->transform(), "Container", size);
        return rt->gameObject()->AddComponent<C>();
    }
    // Children are added in the order of `defs`, and the returned vector keeps that order, so
    // index i in a `want` list is the i-th sibling. The containers place children by sibling
    // order, which makes the order of the definitions part of each case.
    static std::vector<RectTransform*> AddChildren(Container* c, const std::vector<ChildDef>& defs) {
        std::vector<RectTransform*> out;
        for (const ChildDef& s : defs) {
            // The 1 x 1 start size matches none of the expected rectangles, so a child that its
            // container failed to place shows up as a mismatch.
            RectTransform* rt = UIBuilder::Element(c->transform(), "Child" + std::to_string(out.size()), {1, 1});
            UIBuilder::SetLayout(rt, {.horizontal = s.h, .vertical = s.v, .stretchRatio = s.ratio, .minimumSize = s.min});
            out.push_back(rt);
        }
        return out;
    }
    // The child's rectangle in its parent, measured from the parent's
    // top-left corner with y down, as a designer reads a mock-up.
    static Rect Placed(RectTransform* child) {
        // Both rects are relative to their own pivots, so the child's local position links them.
        // In a 200 x 300 parent with centred pivots, `pr` is (-100, -150, 200, 300); a 200 x 60
        // child at local (0, 70) has its top edge at 100, so left = 0 - 100 + 100 = 0 and top =
        // 150 - 100 = 50. The child's scale is not applied.
        Rect pr = child->parentRect()->rect();
        Rect r = child->rect();
        Vector3 lp = child->transform()->localPosition();
        float left = lp.x + r.x - pr.x, top = pr.yMax() - (lp.y + r.yMax());
        return {left, top, r.width, r.height};
    }
    static void ExpectPlaced(const std::vector<RectTransform*>& kids, const std::vector<Rect>& want, const char* what) {
        // A fatal assertion leaves only this helper, not the calling test. That is enough to keep
        // the loop from indexing past `want` when the counts differ, and `what` names the row that
        // failed.
        ASSERT_EQ(kids.size(), want.size()) << what;
        for (size_t i = 0; i < kids.size(); ++i)
            EXPECT_TRUE(Near(Placed(kids[i]), want[i], 0.05f)) << what << ": child " << i << " at " << Placed(kids[i])
                                                               << ", want " << want[i];
    }
    Canvas* canvas = nullptr;
};

// ---------------------------------------------------------------- boxes

TEST_F(ContainerTest, BoxPlacesChildrenByFlagsAlignmentAndMinimumSizes) {
    struct Case {
        const char* what;
        bool vertical;
        Vector2 size;
        BoxAlignment align;
        std::vector<ChildDef> kids;
        // Rectangles as Placed gives them: left, top, width, height, with y down, one for each
        // entry of `kids`.
        std::vector<Rect> want;
    };
    // With the separation of 10, a and b make a run of 40 + 10 + 60 = 110 in a column and 50 + 10
    // + 80 = 140 in a row. The aligned rows follow from that: centred in 300 the column starts at
    // (300 - 110) / 2 = 95, at the end at 190.
    const Vector2 a{50, 40}, b{80, 60};
    // Expanders share what is left after separations and fixed children. At 1:2 in a height of 300
    // they split 290 into 96.67 and 193.33. An equal share of 145 is too little for the child that
    // needs 250, so it keeps 250 and the other gets 40. In the expanding cell row b keeps 60, the
    // cell is 300 - 10 - 60 = 230, and the child of 40 sits at (230 - 40) / 2 = 95. Alignment
    // shows only where no child expands, since an expander uses up the free space.
    const Case cases[] = {
        {"column, fill, begin", true, {200, 300}, BoxAlignment::Begin, {{a}, {b}}, {{0, 0, 200, 40}, {0, 50, 200, 60}}},
        {"column, centred run", true, {200, 300}, BoxAlignment::Center, {{a}, {b}}, {{0, 95, 200, 40}, {0, 145, 200, 60}}},
        {"column, run at the end", true, {200, 300}, BoxAlignment::End, {{a}, {b}}, {{0, 190, 200, 40}, {0, 240, 200, 60}}},
        {"column, children shrink across", true, {200, 300}, BoxAlignment::Begin,
         {{a, F::ShrinkBegin}, {b, F::ShrinkCenter}, {a, F::ShrinkEnd}},
         {{0, 0, 50, 40}, {60, 50, 80, 60}, {150, 120, 50, 40}}},
        {"column, expanding 1:2", true, {200, 300}, BoxAlignment::Center,
         {{a, F::Fill, F::Fill | F::Expand, 1}, {b, F::Fill, F::Fill | F::Expand, 2}},
         {{0, 0, 200, 290.f / 3}, {0, 290.f / 3 + 10, 200, 580.f / 3}}},
        {"column, an expander keeps its minimum", true, {200, 300}, BoxAlignment::Begin,
         {{{50, 250}, F::Fill, F::Fill | F::Expand}, {{50, 10}, F::Fill, F::Fill | F::Expand}},
         {{0, 0, 200, 250}, {0, 260, 200, 40}}},
        {"column, expanding cell, centred child", true, {200, 300}, BoxAlignment::End,
         {{a, F::Fill, F::ShrinkCenter | F::Expand}, {b}}, {{0, 95, 200, 40}, {0, 240, 200, 60}}},
        {"column too small: the run overflows at the end", true, {200, 100}, BoxAlignment::Begin,
         {{{10, 80}}, {{10, 80}}}, {{0, 0, 200, 80}, {0, 90, 200, 80}}},
        {"row, fill", false, {300, 100}, BoxAlignment::Begin, {{a}, {b}}, {{0, 0, 50, 100}, {60, 0, 80, 100}}},
        {"row, shrink to the bottom, centred run", false, {300, 100}, BoxAlignment::Center,
         {{a, F::Fill, F::ShrinkEnd}, {b, F::Fill, F::ShrinkBegin}}, {{80, 60, 50, 40}, {140, 0, 80, 60}}},
        {"row, one expander takes the rest", false, {300, 100}, BoxAlignment::End,
         {{a}, {b, F::Fill | F::Expand}, {a}}, {{0, 0, 50, 100}, {60, 0, 180, 100}, {250, 0, 50, 100}}},
        {"row, zero ratio does not expand", false, {300, 100}, BoxAlignment::End,
         {{a, F::Fill | F::Expand, F::Fill, 0}, {b}}, {{160, 0, 50, 100}, {220, 0, 80, 100}}},
    };
    for (const Case& c : cases) {
        auto* box = Make<BoxContainer>(c.size);
        box->SetVertical(c.vertical);
        box->SetSeparation(10);
        box->SetAlignment(c.align);
        auto kids = AddChildren(box, c.kids);
        // The setters and the new children only mark the box for sorting; the rectangles are valid
        // once the layout pass has run.
        Settle();
        ExpectPlaced(kids, c.want, c.what);
        Object::Destroy(box->gameObject());
    }
}

// ---------------------------------------------------------------- other containers

TEST_F(ContainerTest, GridMarginAndCentrePlaceTheirChildren) {
    struct Case {
        const char* what;
        // Each container type has its own setters, so a row carries a function that builds and
        // configures it. The lambdas capture by reference to reach the fixture's Make, and run
        // only inside this test.
        std::function<Container*()> make;
        std::vector<ChildDef> kids;
        std::vector<Rect> want;
    };
    // The grid fills row by row, so child 2 starts the second row. Column 0 is max(50, 60) = 60
    // wide and row 0 is max(40, 30) = 40 high, which puts child 2 at y = 40 + 20 = 60. With an
    // expanding second column, that column gets 400 - 60 - 10 = 330. A centred child of 50 x 40 in
    // 300 x 200 lands at (125, 80).
    const Case cases[] = {
        {"grid, columns as wide as their widest child",
         [&] {
             auto* g = Make<GridContainer>({400, 400});
             g->SetColumns(2);
             // The first value is the gap between columns, the second the gap between rows; they
             // differ so that swapping them would fail the row.
             g->SetSeparation(10, 20);
             return g;
         },
         {{{50, 40}}, {{80, 30}}, {{60, 50}, F::ShrinkBegin, F::ShrinkEnd}},
         {{0, 0, 60, 40}, {70, 0, 80, 40}, {0, 60, 60, 50}}},
        {"grid, an expanding column takes the rest",
         [&] {
             auto* g = Make<GridContainer>({400, 400});
             g->SetColumns(2);
             g->SetSeparation(10, 20);
             return g;
         },
         {{{50, 40}}, {{80, 30}, F::Fill | F::Expand}, {{60, 50}}},
         {{0, 0, 60, 40}, {70, 0, 330, 40}, {0, 60, 60, 50}}},
        {"margin, children fill the inner rectangle or shrink in it",
         [&] {
             auto* m = Make<MarginContainer>({300, 200});
             // Left, top, right, bottom. The inner rectangle is 300 - 10 - 30 = 260 by 200 - 20 -
             // 40 = 140; the shrunk child ends at its right edge, x = 10 + 260 - 50 = 220, and is
             // centred at y = 20 + (140 - 40) / 2 = 70.
             m->SetMargins({10, 20, 30, 40});
             return m;
         },
         {{{50, 40}}, {{50, 40}, F::ShrinkEnd, F::ShrinkCenter}},
         {{10, 20, 260, 140}, {220, 70, 50, 40}}},
        {"centre, children at their minimum, centred",
         [&] { return Make<CenterContainer>({300, 200}); },
         {{{50, 40}}, {{300, 10}, F::ShrinkBegin}},
         {{125, 80, 50, 40}, {0, 95, 300, 10}}},
    };
    for (const Case& c : cases) {
        Container* k = c.make();
        auto kids = AddChildren(k, c.kids);
        Settle();
        ExpectPlaced(kids, c.want, c.what);
        Object::Destroy(k->gameObject());
        Settle();
    }
}

TEST_F(ContainerTest, SafeAreaPanelKeepsOutOfTheInsetsInCanvasUnits) {
    Screen::SetSize(540, 960);  // half scale: 20 pixels are 40 canvas units
    // The order is left, top, right, bottom, in screen pixels. At half scale 44 and 17 become 88
    // and 34 canvas units, and the margin of 10 is added to each: the child starts at 98 and ends
    // 44 above the bottom.
    SafeAreaPanel::SetScreenInsets({0, 44, 0, 17});
    SafeAreaPanel* panel = UIBuilder::SafeArea(canvas->transform(), {.margins = Margins::All(10)});
    // One child with every default: no minimum and Fill on both axes, so its rectangle is the
    // panel's whole inner area.
    auto kids = AddChildren(panel, {{}});
    Settle();
    ExpectPlaced(kids, {{10, 98, 1060, 1920 - 98 - 44}}, "inset");
    SafeAreaPanel::SetScreenInsets({});  // a rotation or a test that ends: follows at once
    Settle();
    ExpectPlaced(kids, {{10, 10, 1060, 1900}}, "no insets");

    // A banner of 75 pixels adds to the bottom inset, above the home bar;
    // the banner's own panel leaves it out; the banner gone, the room goes.
    SafeAreaPanel* strip = UIBuilder::SafeArea(canvas->transform(), {.margins = {}});
    // Set before the banner height changes, so that the one call below tests both kinds of panel:
    // the first makes room for the banner, this one does not.
    strip->clearsBanner = false;
    auto stripKids = AddChildren(strip, {{}});
    SafeAreaPanel::SetScreenInsets({0, 0, 0, 17});
    SafeAreaPanel::SetBannerHeight(75.f);
    Settle();
    // The insets add up before scaling: 17 + 75 = 92 pixels, or 184 canvas units at the bottom, on
    // top of the margins already counted in 1900.
    ExpectPlaced(kids, {{10, 10, 1060, 1900 - 34 - 150}}, "home bar and banner");
    ExpectPlaced(stripKids, {{0, 0, 1080, 1920 - 34}}, "the banner's own panel");
    // Insets and banner height are static and apply to both panels, so they are put back to zero
    // before the test ends; a value left here would shift the safe areas of later tests.
    SafeAreaPanel::SetScreenInsets({});
    SafeAreaPanel::SetBannerHeight(0.f);
    Settle();
    ExpectPlaced(kids, {{10, 10, 1060, 1900}}, "banner gone");
}

// ---------------------------------------------------------------- minimum sizes

TEST_F(ContainerTest, MinimumSizesGrowThroughNestedContainers) {
    Text::SetMeasure([](const std::string& s, float size, bool) { return Vector2(s.size() * size * 0.5f, size); });
    // VBox[Title, HBox[three stars], hidden, ignored, Score]
    BoxContainer* column = UIBuilder::VBox(canvas->transform(), {.separation = 20, .size = {600, 900}});
    ::Text* title = UIBuilder::Text(column->transform(), "Title", "LEVEL 12", 100);  // 400 x 100
    BoxContainer* stars = UIBuilder::HBox(column->transform(), {.name = "Stars", .separation = 30});
    for (int i = 0; i < 3; ++i) UIBuilder::SetLayout(UIBuilder::Element(stars->transform(), "Star", {1, 1}), {.minimumSize = {120, 110}});
    // An inactive child takes neither height nor a separation, which is why the column's expected
    // height has two gaps and not three.
    UIBuilder::Element(column->transform(), "Hidden", {1, 1})->gameObject()->SetActive(false);
    RectTransform* badge = UIBuilder::Element(column->transform(), "Badge", {1, 1});
    // Far larger than the other rows, so that if the column counted it at all, both of its minimum
    // sizes would be plainly wrong.
    UIBuilder::SetLayout(badge, {.minimumSize = {5000, 5000}, .ignoreLayout = true});
    ::Image* score = UIBuilder::Image(column->transform(), "Score", Color::white(), {1, 1}, "star");
    UIBuilder::SetLayout(score->rectTransform(), {.minimumSize = {10, 10}});
    Vector2 starSprite = Sprites::Size("star");
    // Without this the check that the sprite's size wins over the custom minimum of 10 would say
    // nothing.
    ASSERT_GT(starSprite.x, 10.f);
    Settle();

    // Along its axis a box adds its children and the gaps, 360 + 60 = 420; across it takes the
    // largest, 110. The column does the same turned round: the stars' 420 beats the title's 400
    // for the width, and the three rows add up for the height.
    EXPECT_EQ(stars->rectTransform()->minimumSize(), Vector2(3 * 120 + 2 * 30, 110));
    EXPECT_EQ(title->rectTransform()->minimumSize(), Vector2(400, 100));
    EXPECT_EQ(score->rectTransform()->minimumSize(), starSprite);  // the sprite is larger than the custom minimum
    EXPECT_EQ(column->rectTransform()->minimumSize(), Vector2(420, 100 + 110 + starSprite.y + 2 * 20));

    // A longer title and a hidden star: the sizes follow after one frame.
    title->text = "LEVEL 1234";
    stars->transform()->GetChild(2)->gameObject()->SetActive(false);
    Settle();
    EXPECT_EQ(column->rectTransform()->minimumSize(), Vector2(500, 100 + 110 + starSprite.y + 2 * 20));
    EXPECT_EQ(stars->rectTransform()->minimumSize(), Vector2(2 * 120 + 30, 110));
    EXPECT_TRUE(Near(Placed(score->rectTransform()), {0, 100 + 110 + 40, 600, starSprite.y}));
    Text::SetMeasure(nullptr);
}

TEST_F(ContainerTest, TextsMeasureWithTheRenderersMeasureHeadless) {
    ::Text* t = UIBuilder::Text(canvas->transform(), "T", "Best 150 000", 48);
    // No measure function is set in this test, so Text::Measure has to fall back to the renderer's
    // own figures.
    Vector2 drawn = TextRenderer::Measure(t->text, 48, false);
    EXPECT_EQ(Text::Measure(t->text, 48, false), drawn);
    EXPECT_EQ(t->rectTransform()->minimumSize(), drawn);

    // A wrapped text in a column is as tall as its lines at the column's width.
    BoxContainer* column = UIBuilder::VBox(canvas->transform(), {.size = {300, 900}});
    ::Text* hint = UIBuilder::Text(column->transform(), "Hint", "Pour the balls into the next cup to win", 40);
    hint->wordWrap = true;
    Settle();  // the column gives it its width...
    Settle();  // ...then its lines at that width give its height
    Vector2 wrapped = TextRenderer::MeasureWrapped(hint->text, 40, false, 300);
    // Guards the test itself: if the hint fitted on one line, the height check below would pass
    // without any wrapping.
    ASSERT_GT(wrapped.y, TextRenderer::Measure("Pour", 40, false).y * 1.5f) << "it takes several lines";
    EXPECT_NEAR(hint->rectTransform()->size().y, wrapped.y, 0.01f);
    EXPECT_NEAR(hint->rectTransform()->size().x, 300.f, 0.01f);
}

// ---------------------------------------------------------------- deferred re-sort

TEST_F(ContainerTest, ASortHappensOnceAfterAChangeAndNeverWhenNothingChanged) {
    auto* box = Make<BoxContainer>({400, 800});
    auto kids = AddChildren(box, {{{100, 100}}, {{100, 100}}});
    ::Text* label = UIBuilder::Text(box->transform(), "Label", "Hi", 40);
    Settle();
    // The first layout may take more than one sort, so the count is read once things are quiet and
    // later checks compare against it.
    const int settled = box->sortCount();
    EXPECT_GE(settled, 1);
    Frames(5);
    EXPECT_EQ(box->sortCount(), settled) << "nothing changed";
    // Assigning an equal value must not mark the text, or its container, as changed.
    label->text = "Hi";  // the same text again
    Frames(2);
    EXPECT_EQ(box->sortCount(), settled);

    struct Change { const char* what; std::function<void()> apply; };
    // The changes run in this order on the same box and build on each other: the child hidden by
    // one row is shown by the next. Each must differ from the state before it, or no sort would
    // follow.
    const Change changes[] = {
        {"custom minimum", [&] { kids[0]->SetCustomMinimumSize({100, 150}); }},
        {"size flags", [&] { kids[0]->SetHorizontalFlags(F::ShrinkCenter); }},
        {"hidden child", [&] { kids[1]->gameObject()->SetActive(false); }},
        {"shown child", [&] { kids[1]->gameObject()->SetActive(true); }},
        {"text", [&] { label->text = "Hello"; }},
        {"own size", [&] { box->rectTransform()->SetSizeDelta({500, 800}); }},
        {"new child", [&] { UIBuilder::Element(box->transform(), "Late", {10, 10}); }},
        {"re-ordered", [&] { kids[0]->transform()->SetAsLastSibling(); }},
        {"setting, and a second change in the same frame", [&] { box->SetSeparation(5); kids[0]->SetCustomMinimumSize({1, 1}); }},
    };
    for (const Change& c : changes) {
        int before = box->sortCount();
        c.apply();
        // The count is read straight after the change, before a frame runs. This lets the last row
        // make two changes and still expect a single sort.
        EXPECT_EQ(box->sortCount(), before) << c.what << ": deferred to the layout pass";
        Settle();
        EXPECT_EQ(box->sortCount(), before + 1) << c.what;
        Frames(3);
        EXPECT_EQ(box->sortCount(), before + 1) << c.what << ": and only once";
    }
}

TEST_F(ContainerTest, ChildMovedBetweenContainersLeavesOneAndJoinsTheOther) {
    auto* left = Make<BoxContainer>({400, 800});
    auto* right = Make<BoxContainer>({400, 800});
    auto a = AddChildren(left, {{{100, 100}}, {{100, 200}}});
    Settle();
    // Both boxes have to notice the move: the old one shrinks to its remaining child's 100 x 100,
    // and the new one takes over 100 x 200. The moved child fills the new box's width of 400 and
    // keeps its minimum height, as it does not expand.
    a[1]->transform()->SetParent(right->transform());
    Settle();
    EXPECT_EQ(left->rectTransform()->minimumSize(), Vector2(100, 100));
    EXPECT_EQ(right->rectTransform()->minimumSize(), Vector2(100, 200));
    EXPECT_TRUE(Near(Placed(a[1]), {0, 0, 400, 200}));
}

// ---------------------------------------------------------------- scroll

TEST_F(ContainerTest, ScrollListClipsScrollsByDragDeltaAndCodeWithinItsEnds) {
    Screen::SetSize(540, 960);  // half scale
    ScrollContainer* scroll = UIBuilder::Scroll(canvas->transform(), {.size = {600, 800}});
    BoxContainer* list = UIBuilder::VBox(scroll->transform(), {.name = "List", .separation = 20});
    std::vector<Button*> cards;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        Button* b = UIBuilder::Button(list->transform(), "Card" + std::to_string(i), "Card", {600, 180});
        // The zero width leaves the list's width to the viewport, while the height of 180 gives
        // each card a pitch of 200 with the gap. Card i therefore spans 200 * i to 200 * i + 180,
        // which the numbers below rely on.
        UIBuilder::SetLayout(b->rectTransform(), {.minimumSize = {0, 180}});
        b->onClick.Add([&clicks] { ++clicks; });
        cards.push_back(b);
    }
    Settle();
    EXPECT_TRUE(scroll->GetComponent<RectMask2D>());
    EXPECT_EQ(list->rectTransform()->size(), Vector2(600, 10 * 180 + 9 * 20));
    // The scroll range is the content's size less the viewport's, so 1180 down and nothing
    // sideways, where the list is exactly as wide as the view.
    EXPECT_EQ(scroll->maxScroll(), Vector2(0, 1980 - 800));
    EXPECT_TRUE(Near(Placed(list->rectTransform()), {0, 0, 600, 1980}));

    // At half scale the viewport spans screen y 280..680: a point d canvas
    // units below its top is at y = 680 - d / 2. Card 4 (800..980) is clipped away.
    EXPECT_EQ(HitNames({270, 300}).front(), "Card3");
    EXPECT_EQ(HitNames({270, 270}), std::vector<std::string>{}) << "below the viewport nothing is hit";

    // A drag up by 150 pixels, held still before the release, moves the list
    // on by 300 canvas units and clicks nothing.
    const Vector2 onCard2{270, 470};
    // The pointer goes down at f + 1, moves 15 pixels a frame until f + 11, then rests until it
    // lifts at f + 20. The rest lets the drag speed die away, so the release starts no flick; 22
    // frames reach past the release.
    int f = Time::frameCount();
    ScriptedPointer::DownAtFrame(f + 1, onCard2);
    for (int i = 1; i <= 10; ++i) ScriptedPointer::MoveAtFrame(f + 1 + i, onCard2 + Vector2{0, 15.f * i});
    ScriptedPointer::UpAtFrame(f + 20, onCard2 + Vector2{0, 150});
    Frames(22);
    EXPECT_NEAR(scroll->scroll().y, 300.f, 0.5f);
    EXPECT_EQ(clicks, 0);
    Frames(30);
    EXPECT_NEAR(scroll->scroll().y, 300.f, 0.5f) << "a finger that stopped leaves no flick";

    struct Case { const char* what; std::function<void()> apply; float want; };
    // Each row starts where the last one stopped: 700, then 600, then 5600 cut to 1180, then -50
    // cut to 0. The end at 0 is also where the ScrollToShow table starts.
    const Case cases[] = {
        {"code", [&] { scroll->SetScroll({0, 700}); }, 700},
        {"wheel delta", [&] { scroll->ScrollBy({0, -100}); }, 600},
        {"past the end", [&] { scroll->ScrollBy({0, 5000}); }, 1180},
        {"before the start", [&] { scroll->SetScroll({0, -50}); }, 0},
    };
    for (const Case& c : cases) {
        c.apply();
        // The clamped offset is readable at once; the list's own rectangle is checked only after
        // Settle. It moves up by the offset, hence the negative y.
        EXPECT_NEAR(scroll->scroll().y, c.want, 0.01f) << c.what;
        Settle();
        EXPECT_TRUE(Near(Placed(list->rectTransform()), {0, -c.want, 600, 1980})) << c.what;
    }
    // Showing a card scrolls as little as it takes, or centres it; one in view stays.
    const Case shows[] = {
        {"card 7 below the view", [&] { scroll->ScrollToShow(cards[7]->rectTransform()); }, 7 * 200 + 180 - 800},
        {"card 6, already in view", [&] { scroll->ScrollToShow(cards[6]->rectTransform()); }, 780},
        {"card 1 above the view", [&] { scroll->ScrollToShow(cards[1]->rectTransform()); }, 200},
        {"card 5 centred", [&] { scroll->ScrollToShow(cards[5]->rectTransform(), true); }, 5 * 200 + 90 - 400},
        {"card 0 centred: clamped at the start", [&] { scroll->ScrollToShow(cards[0]->rectTransform(), true); }, 0},
    };
    for (const Case& c : shows) {
        c.apply();
        EXPECT_NEAR(scroll->scroll().y, c.want, 0.05f) << c.what;
    }
    // A tap on a card in view still clicks it.
    ScriptedPointer::Tap(onCard2);
    Frames(4);
    EXPECT_EQ(clicks, 1);
    // A quick flick carries the list on after the finger lifts, then stops.
    ScriptedPointer::Drag(onCard2, onCard2 + Vector2{0, 60}, 3);
    Frames(5);
    float lifted = scroll->scroll().y;
    Frames(120);
    EXPECT_GT(scroll->scroll().y, lifted + 20.f);
    float rest = scroll->scroll().y;
    Frames(10);
    // Exact equality is meant: the flick must end in a full stop, not creep on by tiny steps.
    EXPECT_EQ(scroll->scroll().y, rest);

    // A card added and shown at once (a leaderboard's own row): shown once it is laid out.
    Button* late = UIBuilder::Button(list->transform(), "Late", "Late", {600, 180});
    UIBuilder::SetLayout(late->rectTransform(), {.minimumSize = {0, 180}});
    // Called before the new card has a place. The list grows to 1980 + 20 + 180 = 2180, so the
    // offset has to be worked out against the new end, 2180 - 800 = 1380, and not the old limit of
    // 1180.
    scroll->ScrollToShow(late->rectTransform());
    Settle();
    EXPECT_NEAR(scroll->scroll().y, 1980 + 200 - 800, 0.05f);
}

// ---------------------------------------------------------------- a screen

// VBox[Title, HBox[three stars], Score, Hint] in a safe area: at three phone
// sizes everything fits in the window, nothing overlaps, the stars are in one
// centred row and the column is centred.
TEST_F(ContainerTest, ScreenTreeLooksRightAtThreePhoneSizes) {
    // Matching the width only makes the scale s.w / 1080 at every size, also on the taller 1080 x
    // 2400 window. The checks on widths below use that factor.
    canvas->matchWidthOrHeight = 0.f;
    SafeAreaPanel* safe = UIBuilder::SafeArea(canvas->transform(), {.margins = Margins::All(40)});
    BoxContainer* column = UIBuilder::VBox(safe->transform(), {.name = "Column", .separation = 48, .alignment = BoxAlignment::Center});
    ::Text* title = UIBuilder::Text(column->transform(), "Title", "LEVEL COMPLETE", 110);
    UIBuilder::SetLayout(title->rectTransform(), {.horizontal = F::ShrinkCenter});
    BoxContainer* stars = UIBuilder::HBox(column->transform(), {.name = "Stars", .separation = 40, .horizontal = F::ShrinkCenter});
    for (int i = 0; i < 3; ++i) {
        ::Image* s = UIBuilder::Image(stars->transform(), "Star", Color::white(), {1, 1}, "star");
        UIBuilder::SetLayout(s->rectTransform(), {.minimumSize = {220, 220}});
    }
    ::Text* score = UIBuilder::Text(column->transform(), "Score", "Score 1 234", 90);
    ::Text* hint = UIBuilder::Text(column->transform(), "Hint", "Tap to continue", 50);
    // Listed from top to bottom, as in the column; the overlap check depends on this order.
    std::vector<RectTransform*> rows = {title->rectTransform(), stars->rectTransform(), score->rectTransform(),
                                        hint->rectTransform()};
    struct Size { int w, h; };
    // The same tree is kept and only the window changes, so this also tests that a resize lays
    // everything out again.
    for (Size s : {Size{540, 960}, Size{1080, 1920}, Size{1080, 2400}}) {
        Screen::SetSize(s.w, s.h);
        Settle();
        std::string at = std::to_string(s.w) + "x" + std::to_string(s.h);
        Rect window{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
        // Screen y points up, so a row's top is yMax and its bottom is y. Starting from the
        // window's height makes the first row's check one against the window's top edge; after
        // that each row is held under the one before.
        float prevBottom = static_cast<float>(s.h);
        for (RectTransform* r : rows) {
            Rect sr = ScreenRect(r);
            EXPECT_GE(sr.x, window.x) << at << " " << r->name();
            EXPECT_LE(sr.xMax(), window.xMax() + 0.01f) << at << " " << r->name();
            EXPECT_LE(sr.yMax(), prevBottom + 0.01f) << at << " " << r->name() << " overlaps the row above";
            EXPECT_NEAR(sr.center().x, s.w * 0.5f, 0.5f) << at << " " << r->name() << " is centred";
            // Minimum sizes are in canvas units and need scaling: the stars' 3 * 220 + 2 * 40 =
            // 740 are 370 pixels in a window 540 wide.
            EXPECT_GE(sr.width, r->minimumSize().x * s.w / 1080.f - 0.01f) << at << " " << r->name() << " is cut";
            prevBottom = sr.y;
        }
        Rect top = ScreenRect(rows.front()), bottom = ScreenRect(rows.back());
        // The first row's top is already known to be inside the window, so a centred column also
        // keeps the last row's bottom inside, within the tolerance.
        EXPECT_NEAR((top.yMax() + bottom.y) * 0.5f, s.h * 0.5f, 0.5f) << at << ": the column is centred";
        Rect star0 = ScreenRect(RectTransform::Of(stars->transform()->GetChild(0)->gameObject()));
        Rect star2 = ScreenRect(RectTransform::Of(stars->transform()->GetChild(2)->gameObject()));
        EXPECT_NEAR(star0.y, star2.y, 0.01f) << at << ": the stars are in one row";
        EXPECT_NEAR(star0.width, 220.f * s.w / 1080.f, 0.01f) << at;
    }
}

}  // namespace
