/*
 * Checks what a ray cast at a screen point returns, top-most first, and that taps agree with it.
 * The fixture puts a full-screen backdrop on a low canvas and a button inside two nested groups on
 * a higher one. Most tests change one property and compare the names hit at the centre, where the
 * backdrop stays as the known last or next hit. Later tests count how often the canvases are
 * sorted and check that cached canvas lookups follow changes in the tree. Sizes are in canvas
 * units, which are half a pixel each in the 540 x 960 window.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

// The two layers must differ, so that the layer on a hit tells the button's canvas from the
// backdrop.
constexpr int kUILayer = 5;
constexpr int kNoStartLayer = 9;

// A full-screen backdrop on one canvas, and on a higher canvas a panel with a
// group holding a button in the middle of the screen.
class RaycastTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* back = UIBuilder::Canvas("Back", 0);
        backdrop = UIBuilder::Image(back->transform(), "Backdrop", Color::black());
        backdrop->rectTransform()->Stretch();
        backdrop->gameObject()->SetLayer(kNoStartLayer);

        Canvas* front = UIBuilder::Canvas("Front", 10);
        // The layer is set before anything is built below this canvas, because the children take
        // their layer from it as they are built.
        front->gameObject()->SetLayer(kUILayer);
        outer = UIBuilder::Panel(front->transform(), "Outer");
        inner = UIBuilder::Panel(outer->transform(), "Inner");
        button = UIBuilder::Button(inner->transform(), "Play", "PLAY", {400, 200});
        Settle();
    }
    // The middle of the window. The 400 x 200 button covers 200 x 100 pixels around it, x from 170
    // to 370 and y from 430 to 530, so the point {10, 10} used below is well outside.
    Vector2 centre{270, 480};
    Image* backdrop = nullptr;
    CanvasGroup* outer = nullptr;
    CanvasGroup* inner = nullptr;
    Button* button = nullptr;
};

TEST_F(RaycastTest, HitsComeTopMostFirstWithTheirLayers) {
    auto hits = UI::Raycast(centre);
    ASSERT_EQ(hits.size(), 2u);  // the button's label takes no ray casts
    EXPECT_EQ(hits[0].gameObject, button->gameObject());
    EXPECT_EQ(hits[0].layer, kUILayer);  // built under the canvas: inherits its layer
    EXPECT_EQ(hits[1].gameObject, backdrop->gameObject());
    EXPECT_EQ(hits[1].layer, kNoStartLayer);
    EXPECT_GT(hits[0].depth, hits[1].depth);

    EXPECT_EQ(HitNames({10, 10}), std::vector<std::string>({"Backdrop"}));  // outside the button
    EXPECT_TRUE(UI::IsPointerOverLayer(centre, kUILayer));
    EXPECT_FALSE(UI::IsPointerOverLayer({10, 10}, kUILayer));
}

TEST_F(RaycastTest, GroupsThatDoNotBlockLetRaysThrough) {
    // Each case sets all four group properties, so nothing carries over from the one before. The
    // button is hit when the groups above it block, counted upwards until one ignores its parents:
    // with the outer group not blocking, the inner one's ignoreParentGroups brings the hit back.
    struct Case {
        const char* what;
        bool outerBlocks, innerBlocks, innerIgnoresParents;
        float outerAlpha;
        bool buttonHit;
    };
    const Case cases[] = {
        {"both block", true, true, false, 1.f, true},
        {"outer does not block", false, true, false, 1.f, false},
        {"inner does not block", true, false, false, 1.f, false},
        {"inner ignores the outer group", false, true, true, 1.f, true},
        {"invisible: a hidden screen blocks nothing", true, true, false, 0.f, false},
    };
    for (const Case& c : cases) {
        outer->blocksRaycasts = c.outerBlocks;
        outer->alpha = c.outerAlpha;
        inner->blocksRaycasts = c.innerBlocks;
        inner->ignoreParentGroups = c.innerIgnoresParents;
        // The backdrop is on another canvas, outside both groups, so it is expected in every case.
        std::vector<std::string> want = c.buttonHit ? std::vector<std::string>{"Play", "Backdrop"} : std::vector<std::string>{"Backdrop"};
        EXPECT_EQ(HitNames(centre), want) << c.what;
    }
}

TEST_F(RaycastTest, HiddenDisabledAndNonTargetElementsAreNotHit) {
    // Each function takes true to switch the button out of the ray's way and false to put it back.
    // Checking both directions shows that the switch made the difference and leaves the scene
    // whole for the next case.
    struct Case { const char* what; std::function<void(bool)> set; };
    Image* img = button->GetComponent<Image>();
    const Case cases[] = {
        {"object inactive", [&](bool off) { button->gameObject()->SetActive(!off); }},
        {"graphic disabled", [&](bool off) { img->SetEnabled(!off); }},
        {"not a ray cast target", [&](bool off) { img->raycastTarget = !off; }},
        {"canvas disabled", [&](bool off) { outer->GetComponentInParent<Canvas>()->SetEnabled(!off); }},
        {"canvas takes no ray casts", [&](bool off) { outer->GetComponentInParent<Canvas>()->receivesRaycasts = !off; }},
    };
    for (const Case& c : cases) {
        c.set(true);
        EXPECT_EQ(HitNames(centre), std::vector<std::string>({"Backdrop"})) << c.what;
        c.set(false);
        EXPECT_EQ(HitNames(centre), std::vector<std::string>({"Play", "Backdrop"})) << c.what;
    }
}

TEST_F(RaycastTest, SortingOrderDecidesBetweenCanvasesNotCreationOrder) {
    Canvas* low = UIBuilder::Canvas("Low", -5);  // created last, sorted under everything
    UIBuilder::Image(low->transform(), "Cover", Color::white(), {2000, 2000});
    // No frame runs between the changes and the ray casts here, so a new canvas and a new
    // sortingOrder must both count at once.
    EXPECT_EQ(HitNames(centre), std::vector<std::string>({"Play", "Backdrop", "Cover"}));
    low->sortingOrder = 50;
    EXPECT_EQ(HitNames(centre), std::vector<std::string>({"Cover", "Play", "Backdrop"}));
}

// In pixels the viewport spans x 220 to 320, Over spans 245 to 295, and Wide would reach from 20
// to 520 if it were not clipped. Both images share the centre, where the later sibling comes
// first.
TEST_F(RaycastTest, LaterSiblingsLieOnTopAndMasksClip) {
    Canvas* c = UIBuilder::Canvas("Top", 20);
    RectTransform* viewport = UIBuilder::Element(c->transform(), "Viewport", {200, 200});
    viewport->gameObject()->AddComponent<RectMask2D>();
    Image* wide = UIBuilder::Image(viewport->transform(), "Wide", Color::white(), {1000, 100});
    Image* over = UIBuilder::Image(viewport->transform(), "Over", Color::white(), {100, 100});
    (void)wide; (void)over;
    Settle();
    EXPECT_EQ(HitNames(centre), std::vector<std::string>({"Over", "Wide", "Play", "Backdrop"}));
    // 200 canvas units of viewport are 100 pixels: x = 270 +- 50 is inside, 350 is clipped.
    EXPECT_EQ(HitNames({310, 480}), std::vector<std::string>({"Wide", "Play", "Backdrop"}));
    // This point is inside Wide's own rectangle, so it is the mask that removes the hit. The
    // button, which reaches x 370, is outside the masked subtree and is still found.
    EXPECT_EQ(HitNames({350, 480}), std::vector<std::string>({"Play", "Backdrop"}));
}

TEST_F(RaycastTest, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    Canvas* c = UIBuilder::Canvas("Top", 20);
    Image* needle = UIBuilder::Image(c->transform(), "Needle", Color::white(), {400, 40});
    needle->transform()->SetLocalEulerAngles({0, 0, 90});  // now upright: 20 px wide, 200 px tall
    Settle();
    EXPECT_EQ(HitNames({270, 560}).front(), "Needle");
    // The unrotated needle would have covered x 170 to 370 at this height, so a test against its
    // unrotated rectangle would wrongly report a hit.
    EXPECT_NE(HitNames({350, 480}).front(), "Needle");
    // Scale acts on the needle's own axes before the rotation. Its local y runs across the screen,
    // so 20 pixels become 60 and the needle covers x 240 to 300, taking in 295. Scaling after the
    // rotation would lengthen it instead and miss that point.
    needle->transform()->SetLocalScale({1, 3, 1});  // thicker: 60 px wide
    EXPECT_EQ(HitNames({295, 480}).front(), "Needle");
}

TEST_F(RaycastTest, WorldCanvasIsHitThroughTheCamera) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    GameObject* gate = GameObject::Create("Gate");
    gate->transform()->SetPosition({2, 1, 0});
    Canvas* label = UIBuilder::WorldCanvas("Label", gate->transform(), {200, 100});
    Image* plate = UIBuilder::Image(label->transform(), "Plate", Color::white(), {200, 100});
    (void)plate;
    Settle();
    // The screen point is computed by the camera itself, so the test does not depend on the
    // camera's default view. The gate stands off centre, where the button does not get in the way.
    Vector3 at = cam->WorldToScreenPoint({2, 1, 0});
    // Labels over the playfield do not catch touches by default...
    EXPECT_EQ(HitNames(at.xy()), std::vector<std::string>({"Backdrop"}));
    // ...but a world canvas can take them.
    // ...but a world canvas can take them; it lies under every screen canvas.
    label->receivesRaycasts = true;
    EXPECT_EQ(HitNames(at.xy()), std::vector<std::string>({"Backdrop", "Plate"}));
    // The plate is centred on x = 2 and ends at x = 3, so 3.2 is just past its edge.
    Vector3 beside = cam->WorldToScreenPoint({3.2f, 1, 0});  // the plate is 2 x 1 world units
    EXPECT_EQ(HitNames(beside.xy()), std::vector<std::string>({"Backdrop"}));
}

// A hidden screen over the game takes no taps: the press goes to the button
// under it, and a ray cast sees nothing of the hidden screen.
TEST_F(RaycastTest, AHiddenScreenTakesNoTapsAndBlocksNoRays) {
    Canvas* over = UIBuilder::Canvas("Over", 30);
    over->gameObject()->SetLayer(kNoStartLayer);
    CanvasGroup* screen = UIBuilder::Panel(over->transform(), "Screen");
    UIBuilder::Image(screen->transform(), "Cover", Color::black(), {2000, 2000});
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    // One flag drives two checks: the button must receive the tap exactly when it is also the
    // first ray cast hit. A screen at full alpha whose group is not interactable counts as out of
    // the way too.
    struct Case { const char* what; float alpha; bool interactable; bool reachesButton; };
    const Case cases[] = {
        {"shown", 1.f, true, false},
        {"faded out", 0.f, true, true},
        {"not interactable", 1.f, false, true},
    };
    for (const Case& c : cases) {
        screen->alpha = c.alpha;
        screen->interactable = c.interactable;
        // Reset for each case, since the listener added above keeps counting into the same
        // variable.
        clicks = 0;
        ScriptedPointer::Tap(centre);
        Frames(4);
        EXPECT_EQ(clicks, c.reachesButton ? 1 : 0) << c.what;
        EXPECT_EQ(HitNames(centre).front(), c.reachesButton ? "Play" : "Cover") << c.what;
    }
}

// The drawing order is worked out once and kept until a canvas is added,
// removed, hidden, re-parented or re-ordered.
TEST_F(RaycastTest, CanvasesAreSortedOnlyWhenTheirSetOrOrderChanges) {
    Canvas* extra = UIBuilder::Canvas("Extra", 5);
    Settle();
    UI::Raycast(centre);  // sorted when first needed
    // The counter is read after the first ray cast has done any sort still due. Five more ray
    // casts, five frames and a draw list must then leave it unchanged.
    int sorts = UI::batchSorts();
    for (int i = 0; i < 5; ++i) UI::Raycast(centre);
    Frames(5);
    (void)UI::FrameDrawList();
    EXPECT_EQ(UI::batchSorts(), sorts) << "nothing changed";
    struct Change { const char* what; std::function<void()> apply; };
    Canvas* later = nullptr;
    // The order of these cases matters. "Shown" undoes "hidden", "nested" needs the canvas that
    // "added" stored in later, which the functions capture by reference, and "removed" comes last
    // because it destroys the canvas the others use.
    const Change changes[] = {
        {"re-ordered", [&] { extra->sortingOrder = 40; }},
        {"added", [&] { later = UIBuilder::Canvas("Later", 1); }},
        {"hidden", [&] { extra->gameObject()->SetActive(false); }},
        {"shown", [&] { extra->gameObject()->SetActive(true); }},
        {"nested under another", [&] { later->transform()->SetParent(extra->transform()); }},
        {"removed", [&] { Object::Destroy(extra->gameObject()); }},
    };
    for (const Change& c : changes) {
        sorts = UI::batchSorts();
        c.apply();
        Frames(1);
        UI::Raycast(centre);
        Frames(2);
        // Exactly one more sort: zero would mean that the change went unnoticed, and two that the
        // frames and the ray cast did not share the result.
        EXPECT_EQ(UI::batchSorts(), sorts + 1) << c.what;
    }
}

// What an element caches (canvas, root canvas, its components) stays true
// through re-parenting, components added later and destruction.
TEST_F(RaycastTest, CachedLookupsFollowReparentingNewComponentsAndDestruction) {
    Canvas* a = UIBuilder::Canvas("A", 20);
    Canvas* b = UIBuilder::Canvas("B", 21);
    RectTransform* holder = UIBuilder::Element(b->transform(), "Holder", {200, 200});
    Image* img = UIBuilder::Image(holder->transform(), "Img", Color::white(), {100, 100});
    RectTransform* rt = img->rectTransform();
    EXPECT_EQ(rt->canvas(), b);
    EXPECT_EQ(img->canvas(), b);

    // The image's own parent stays the same here; the move is one level up. No frame runs before
    // the lookups, so the cached canvas must already be out of date by the next call.
    holder->transform()->SetParent(a->transform());
    EXPECT_EQ(rt->canvas(), a) << "an ancestor moved";
    EXPECT_EQ(rt->rootCanvas(), a);

    auto* nested = holder->gameObject()->AddComponent<Canvas>();
    EXPECT_EQ(rt->canvas(), nested) << "a canvas added above";
    EXPECT_EQ(rt->rootCanvas(), a);
    EXPECT_FALSE(nested->isRootCanvas());

    // The nearest canvas is still the nested one; the root moves from A to B two levels above it.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(rt->rootCanvas(), b) << "the whole tree went under another canvas";

    Object::Destroy(nested);
    // Asked before any frame has run since Destroy, then again after settling, so the lookup must
    // give the same answer while the canvas is going and once it is gone.
    EXPECT_EQ(rt->canvas(), a) << "a canvas on its way out is not found";
    Settle();
    EXPECT_EQ(rt->canvas(), a);

    // A group added after the first walk hides the element from the next one.
    a->transform()->SetParent(nullptr);
    Settle();
    EXPECT_EQ(HitNames(centre).front(), "Img");
    holder->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.f;
    EXPECT_EQ(HitNames(centre).front(), "Play");
    Object::Destroy(a->gameObject());
    Settle();
    EXPECT_EQ(HitNames(centre).front(), "Play");
}

}  // namespace
