// The fading bases of the screens, on their own objects: fades on unscaled
// time (a stopped game still fades), a hidden view asked to hide starts
// nothing, a show over a fade-out starts again from nothing, a fade of
// length 0 ends on the next frame, and the popup base's notifications.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/MetaView.h"
#include "game/ui/View.h"

namespace {

// Empty classes are enough: the bases are templates over their own subclass, and these give them a
// concrete type to run as.
class TestView : public View<TestView> {};
class TestPopup : public MetaView<TestPopup> {};

// Time scale is global and these tests change it, so it is set back to 1 both before and after
// each.
struct Fixture : ::testing::Test {
    void SetUp() override {
        Engine::Reset();
        Time::SetTimeScale(1.f);
    }
    void TearDown() override {
        Time::SetTimeScale(1.f);
        Engine::Reset();
    }
    // Turns seconds into whole frames at 60 a second, rounded: 0.06 s is 4 frames.
    static void Seconds(float s) { Engine::RunHeadless(static_cast<int>(s * 60.f + 0.5f)); }
    TestView* MakeView() {
        GameObject* go = GameObject::Create("View");
        // The group goes on before the view that fades it. `group` follows the latest view made.
        group = go->AddComponent<CanvasGroup>();
        return go->AddComponent<TestView>();
    }
    CanvasGroup* group = nullptr;
};

using ViewTest = Fixture;

TEST_F(ViewTest, FadesInOnUnscaledTimeAndTakesTapsOnlyOnceUp) {
    // Scale 0 would freeze a fade on game time and scale 3 would finish it too early, so only
    // unscaled time passes both.
    for (float scale : {0.f, 3.f}) {
        TestView* view = MakeView();
        EXPECT_FALSE(view->m_Visible);
        EXPECT_EQ(group->alpha, 0.f);
        Time::SetTimeScale(scale);
        view->Show();
        Seconds(0.15f);
        // Half way after 0.15 s means a fade of 0.3 s. One frame is about 0.056 of alpha, which
        // the tolerance covers.
        EXPECT_NEAR(group->alpha, 0.5f, 0.06f) << "time scale " << scale;
        EXPECT_FALSE(group->interactable);
        EXPECT_FALSE(group->blocksRaycasts);
        Seconds(0.2f);
        EXPECT_EQ(group->alpha, 1.f) << "time scale " << scale;
        EXPECT_TRUE(group->interactable);
        EXPECT_TRUE(group->blocksRaycasts);
        // Destruction needs a frame to take effect, so the old view is gone before the next is
        // made.
        Object::Destroy(view->gameObject());
        Engine::RunHeadless(1);
    }
}

TEST_F(ViewTest, HidingAHiddenViewStartsNothingAndAShowOverAFadeOutStartsFromNothing) {
    TestView* view = MakeView();
    group->alpha = 0.4f;  // as a screen might have been left
    view->Hide();
    EXPECT_FALSE(view->m_InTransition);
    Seconds(0.5f);
    EXPECT_EQ(group->alpha, 0.4f);

    view->Show();
    Seconds(0.5f);
    view->Hide();
    Seconds(0.06f);
    const float fadingOut = group->alpha;
    // Still high when Show comes, so a fade-in carrying on from here could not be below 0.2 two
    // frames later.
    EXPECT_GT(fadingOut, 0.7f);
    view->Show();
    Engine::RunHeadless(2);
    EXPECT_LT(group->alpha, 0.2f) << "the fade-in starts again from alpha 0";
    EXPECT_TRUE(view->m_Visible);
}

TEST_F(ViewTest, AFadeOfLengthZeroEndsOnTheNextFrame) {
    TestView* view = MakeView();
    view->m_FadeInDuration = 0.f;
    view->Show();
    // Even with no length, the fade is ended by the next frame and not inside Show.
    EXPECT_FALSE(group->interactable);
    Engine::RunHeadless(1);
    EXPECT_EQ(group->alpha, 1.f);
    EXPECT_TRUE(group->interactable);
    EXPECT_FALSE(view->m_InTransition);
}

TEST_F(ViewTest, APopupSaysWhenItHidesEvenHiddenAndWhenAFadeEndsAtTimeScaleZero) {
    GameObject* go = GameObject::Create("Popup");
    CanvasGroup* g = go->AddComponent<CanvasGroup>();
    auto* popup = go->AddComponent<TestPopup>();
    // The popup is given its group by hand and then initialised, before any handler is added.
    popup->m_Group = g;
    popup->Init();
    int hides = 0, shows = 0, finished = 0;
    popup->OnHide.Add([&] { ++hides; });
    popup->OnShow.Add([&] { ++shows; });
    popup->OnTransitionFinished.Add([&] { ++finished; });

    popup->Hide();
    // Hiding a hidden popup still notifies, but starts no fade, so `finished` stays at 0 here.
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(popup->m_InTransition);

    Time::SetTimeScale(0.f);
    popup->Show("ViewTest");
    EXPECT_EQ(shows, 1);
    Seconds(0.4f);
    EXPECT_EQ(g->alpha, 1.f) << "a popup opened while the game is stopped ends its fade";
    EXPECT_TRUE(g->interactable);
    EXPECT_EQ(finished, 1);
    popup->Hide();
    Seconds(0.4f);
    EXPECT_EQ(g->alpha, 0.f);
    EXPECT_EQ(hides, 2);
    // One finish for each real fade, the show and this hide. `hides` is also 2, but counts the
    // early call.
    EXPECT_EQ(finished, 2);
}

}  // namespace
