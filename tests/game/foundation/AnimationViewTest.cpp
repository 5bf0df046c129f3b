/*
 * Checks how animation views scale, fade, move and punch UI elements, how a controller chains
 * views into a sequence, and how scene helpers compute bounds, emission, alpha and canvas
 * positions. Time advances in headless frames of 1/60 s, so the timing expectations are frame
 * counts: a view left at its default duration of 0.1 s ends after 6 frames. A view's promise
 * resolves before its tween ends, which is why some tests run a few more frames before they read
 * final values. The fixture resets the engine around each test and supplies the canvas that the
 * views are placed on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIBuilder.h"
#include "game/foundation/AnimationSequenceController.h"
#include "game/foundation/FadeAnimationView.h"
#include "game/foundation/MoveAnimationView.h"
#include "game/foundation/SceneGraphHelpers.h"
#include "game/foundation/UiScaleAnimationView.h"

namespace {

class AnimationViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that the canvas belongs to the fresh engine state.
        Engine::Reset();
        canvas = UIBuilder::Canvas("Screen");
    }
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n) { Engine::RunHeadless(n); }

    // An image element with a view of type V on it.
    template <class V>
    V* View(const std::string& name, Color color = Color(1, 0, 0, 0.8f)) {
        // The view goes on the image's own object, so a test can reach the Image or the
        // RectTransform through GetComponent on the view.
        Image* image = UIBuilder::Image(canvas->transform(), name, color);
        return image->gameObject()->AddComponent<V>();
    }
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(AnimationViewTest, APlayCountsAsFinishedAtEightyPercentOfItsDuration) {
    auto* view = View<UiScaleAnimationView>("Pop");
    view->Rewind(true);
    EXPECT_EQ(view->transform()->localScale(), Vector3(0, 0, 0));
    Frames(2);
    // The second argument gives the direction: true plays toward the shown state, false toward the
    // hidden one. 80 % of 0.1 s is 0.08 s, which lies between frame 4 (0.067 s) and frame 5 (0.083
    // s).
    Promise<> done = view->Play(false, true);
    Frames(4);  // 0.067 s
    EXPECT_TRUE(done.IsPending());
    Frames(1);  // 0.083 s: past 0.08
    EXPECT_TRUE(done.IsResolved());
    EXPECT_TRUE(Tweens::IsTweening(view));      // the tween itself still runs
    // The bound sits above the final scale of 1, so an easing that overshoots still passes.
    EXPECT_LT(view->transform()->localScale().x, 1.2f);
    Frames(1);
    EXPECT_FALSE(Tweens::IsTweening(view));
    EXPECT_NEAR(view->transform()->localScale().x, 1.f, 1e-4f);
    EXPECT_TRUE(view->gameObject()->activeSelf());

    // Played backward with deactivation: hidden once finished.
    Promise<> hidden = view->Play(true, false);
    // Five frames pass the 0.08 s mark again, so the object is already inactive before the full
    // 0.1 s has gone by.
    Frames(5);
    EXPECT_TRUE(hidden.IsResolved());
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST_F(AnimationViewTest, PlayingAgainCompletesTheRunningTweenFirst) {
    auto* view = View<UiScaleAnimationView>("Pop");
    // One second with linear easing makes the scale equal to the elapsed time: 10 frames give
    // about 0.17 and 30 frames give 0.5.
    view->duration = 1.f;
    view->easeIn = view->easeOut = Ease::Linear;
    view->Rewind(true);
    Promise<> first = view->Play(false, true);
    Frames(10);
    EXPECT_LT(view->transform()->localScale().x, 0.5f);
    Promise<> second = view->Play(false, false);
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 1.f);  // jumped to the end of the first play
    Frames(30);
    EXPECT_NEAR(view->transform()->localScale().x, 0.5f, 1e-3f);
    // This makes 60 frames for the second play, well past the 48 that are 80 % of its second.
    Frames(30);
    EXPECT_TRUE(second.IsResolved());
    EXPECT_TRUE(first.IsPending());  // cut short: its show never finished
}

TEST_F(AnimationViewTest, FadeMoveAndScaleViewsStartAndEndWhereTheyShould) {
    auto* fade = View<FadeAnimationView>("Fade", Color(0.2f, 0.4f, 0.6f, 0.8f));
    fade->Rewind(true);
    Image* image = fade->GetComponent<Image>();
    EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 0.f));
    fade->Play(false, true);
    Frames(6);
    EXPECT_NEAR(image->color.a, 0.8f, 1e-5f);
    // The value multiplies the alpha captured at the first initialisation: 0.8 * 0.5 gives the 0.4
    // expected below.
    fade->to = 0.5f;
    fade->Play(false, true);  // the start colour was taken once, at the first initialisation
    Frames(6);
    EXPECT_NEAR(image->color.a, 0.4f, 1e-5f);

    auto* move = View<MoveAnimationView>("Move");
    move->inPosition = MoveAnimationView::Directions::Left;
    move->outPosition = MoveAnimationView::Directions::Right;
    // The position held at the first Rewind is the resting place. Coming in from the left starts
    // one canvas width below x = 50, going out to the right ends one width above it, and y stays
    // at 20.
    move->GetComponent<RectTransform>()->SetAnchoredPosition({50, 20});
    move->Rewind(true);
    const float width = canvas->rectTransform()->size().x;
    EXPECT_EQ(move->GetComponent<RectTransform>()->anchoredPosition(), Vector2(50 - width, 20));
    move->Play(false, true);
    Frames(6);
    EXPECT_EQ(move->GetComponent<RectTransform>()->anchoredPosition(), Vector2(50, 20));
    move->Play(false, false);
    Frames(6);
    EXPECT_EQ(move->GetComponent<RectTransform>()->anchoredPosition(), Vector2(50 + width, 20));

    LogCapture log;
    auto* up = View<MoveAnimationView>("Up");
    up->inPosition = MoveAnimationView::Directions::Top;
    up->Rewind(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MoveAnimationView: the directions Top and Bottom are not implemented (Up)"));

    auto* punch = View<UiScaleAnimationView>("Punch");
    punch->punch = true;
    punch->transform()->SetLocalScale({2, 2, 1});
    punch->Initialize();
    // Set again after Initialize, so that the punch starts from 2 whatever Initialize left in the
    // transform.
    punch->transform()->SetLocalScale({2, 2, 1});
    float peak = 0.f;
    punch->Play(false, true);
    // The swing is over after 6 frames, so the scale is sampled on each one to catch its highest
    // value.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        peak = std::max(peak, punch->transform()->localScale().x);
    }
    EXPECT_GT(peak, 2.5f);
    EXPECT_NEAR(punch->transform()->localScale().x, 2.f, 1e-4f);  // a punch comes back
}

TEST_F(AnimationViewTest, ASequencePlaysItsViewsInTurnForwardRewoundOrBackwardFromTheLast) {
    auto* controller = canvas->gameObject()->AddComponent<AnimationSequenceController>();
    std::vector<AbstractAnimationView*> views;
    std::vector<Image*> images;
    for (int i = 0; i < 3; ++i) {
        auto* v = View<FadeAnimationView>("Item" + std::to_string(i), Color(1, 1, 1, 1));
        views.push_back(v);
        images.push_back(v->GetComponent<Image>());
    }
    // The controller keeps these views: the later Play(false) passes none and runs the same three.
    Promise<> shown = controller->Play(views);
    // All rewound at once, then one after another, each after 80 % of the previous.
    EXPECT_FLOAT_EQ(images[2]->color.a, 0.f);
    // The first view passes its 80 % at frame 5 and the second starts then. At frame 6 the first
    // is at its full duration, the second has barely begun and the third still waits.
    Frames(6);
    EXPECT_GT(images[0]->color.a, 0.9f);
    EXPECT_GT(images[1]->color.a, 0.f);
    EXPECT_FLOAT_EQ(images[2]->color.a, 0.f);
    // Three views at 5 frames each make 15, which is 6 + 9. The last tween is then at 0.083 s of
    // 0.1 s, so its final alpha needs the extra frames below.
    Frames(9);
    EXPECT_TRUE(shown.IsResolved());
    Frames(3);
    for (Image* im : images) EXPECT_FLOAT_EQ(im->color.a, 1.f);

    // Backward: from the last view, and nothing rewound first.
    Promise<> hidden = controller->Play(false);
    EXPECT_FLOAT_EQ(images[0]->color.a, 1.f);
    Frames(2);
    EXPECT_NE(images[2]->color.a, 1.f);  // in-back: first a little up, then down
    EXPECT_FLOAT_EQ(images[0]->color.a, 1.f);
    EXPECT_FLOAT_EQ(images[1]->color.a, 1.f);
    // The cap of 60 frames keeps a promise that never settles from hanging the test.
    Engine::RunHeadlessUntil([&] { return !hidden.IsPending(); }, 60);
    EXPECT_TRUE(hidden.IsResolved());
    Frames(3);
    for (Image* im : images) EXPECT_FLOAT_EQ(im->color.a, 0.f);

    // Empty sequences resolve at once.
    controller->sequence.clear();
    EXPECT_TRUE(controller->Play(true).IsResolved());
}

TEST_F(AnimationViewTest, RenderingHelpers) {
    GameObject* root = GameObject::Create("root");
    // An object with nothing to measure gives an empty optional rather than a box of zero size.
    EXPECT_FALSE(SceneGraphHelpers::CalculateBounds(root).has_value());
    root->AddComponent<ShapeRenderer>()->size = {2, 2};  // -1..1
    GameObject* child = GameObject::Create("child", root->transform());
    child->transform()->SetLocalPosition({4, 0, 0});
    child->AddComponent<ShapeRenderer>();  // 3.5..4.5
    GameObject* sparks = GameObject::Create("sparks", root->transform());
    sparks->transform()->SetLocalPosition({-50, 0, 0});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    // The box is the union of both shapes: x runs from the root's -1 to the child's 4.5, and the
    // top at y = 1 comes from the taller root.
    auto b = SceneGraphHelpers::CalculateBounds(root);
    ASSERT_TRUE(b.has_value());
    EXPECT_NEAR(b->min().x, -1.f, 1e-4f);  // the particles far to the left do not count
    EXPECT_NEAR(b->max().x, 4.5f, 1e-4f);
    EXPECT_NEAR(b->max().y, 1.f, 1e-4f);

    GameObject* inner = GameObject::Create("inner", sparks->transform());
    auto* innerPs = inner->AddComponent<ParticleSystem>();
    // Switched off on purpose: the toggle has to reach emitters on inactive descendants too.
    inner->SetActive(false);
    SceneGraphHelpers::ToggleEmissionRecursive(ps, false);
    EXPECT_FALSE(ps->emission.enabled);
    EXPECT_FALSE(innerPs->emission.enabled);
    SceneGraphHelpers::ToggleEmissionRecursive(ps, true);
    EXPECT_TRUE(innerPs->emission.enabled);

    Image* img = UIBuilder::Image(canvas->transform(), "img", Color(0.1f, 0.2f, 0.3f, 1.f));
    SceneGraphHelpers::SetAlpha(img, 0.25f);
    EXPECT_EQ(img->color, Color(0.1f, 0.2f, 0.3f, 0.25f));

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // The camera stands 10 units back from the origin. The first conversion below passes no
    // camera, so it depends on the tag, and the origin has to land at the canvas centre.
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    const Vector2 size = canvas->rectTransform()->size();
    Vector2 centre = SceneGraphHelpers::WorldToCanvas(canvas, {0, 0, 0});
    EXPECT_NEAR(centre.x, 0.f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.f, 1e-3f);
    const Vector3 v = camera->WorldToViewportPoint({1, 2, 0});
    Vector2 p = SceneGraphHelpers::WorldToCanvas(canvas, {1, 2, 0}, camera);
    // Viewport coordinates run from 0 to 1 across the screen, while the result is measured from
    // the canvas centre: 0.5 becomes 0 and 1 becomes half the size.
    EXPECT_NEAR(p.x, v.x * size.x - size.x / 2, 1e-3f);
    EXPECT_NEAR(p.y, v.y * size.y - size.y / 2, 1e-3f);
    EXPECT_GT(p.x, 0.f);
    EXPECT_GT(p.y, p.x);
    EXPECT_EQ(SceneGraphHelpers::WorldToCanvas(nullptr, {1, 2, 0}), Vector2());
}
