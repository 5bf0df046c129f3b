// The player's hold on the cup, on the real scene: the drag and its bounds,
// the safe area, a press on an empty cup, one pour per press, the pointer's
// world point, and the end-game speed rules of step 1.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/UIBuilder.h"
#include "game/gameplay/TouchArea.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

class PlayerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Boot(options));
        ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
    }
    // Playing without a press (as the menu's play button would start it).
    void StartWithoutPress() {
        h.General()->StartGame();
        h.Frames(1);
    }
    float CupTilt() const { return h.HeldCup()->m_N2->localRotation().zAngle(); }

    LevelHarness::Options options;
    LevelHarness h;
};

// Past a bound the cup stops and the drag re-anchors, so moving back moves
// the cup back at once.
TEST_F(PlayerControlTest, DragIsClampedAndReAnchoredAtTheBounds) {
    StartWithoutPress();
    PlayerController* player = h.Player();
    const float lo = player->m_PosX_MinMax.x, hi = player->m_PosX_MinMax.y;
    // Bounds from the level width (15, walls 1 thick) and the 3 x 3 cup,
    // which tips towards the nearer wall: on the left it stops where its
    // upright half width (as much as the pour needs) meets the wall's inner
    // face; on the right the design's bound already keeps it inside.
    EXPECT_FLOAT_EQ(lo, -7.f + 0.1f + 1.5f);
    EXPECT_FLOAT_EQ(hi, 0.5f * 15.f - 0.5f * 3.f - 0.75f);
    h.Press(0.f);
    h.DragTo(2.f, 10);
    EXPECT_NEAR(h.CupX(), 2.f * player->m_CoefDeplacement, 0.02f);
    h.DragTo(12.f, 10);
    EXPECT_NEAR(h.CupX(), hi, 1e-4f);
    h.DragTo(10.f, 5);
    EXPECT_NEAR(h.CupX(), hi - 2.f * player->m_CoefDeplacement, 0.02f);
    h.DragTo(-12.f, 20);
    EXPECT_NEAR(h.CupX(), lo, 1e-4f);
    h.DragTo(-11.f, 5);
    EXPECT_NEAR(h.CupX(), lo + player->m_CoefDeplacement, 0.02f);
    // The cup's body went with it (the physics keeps it in step).
    h.Frames(1);
    EXPECT_NEAR(h.HeldCup()->m_Rigidbody->position().x, h.CupX(), 1e-3f);
}

// Poured with the cup dragged hard against either bound, the tipped cup
// stays off the walls and every ball of the stream falls inside the level.
TEST_F(PlayerControlTest, AStreamPouredAtEitherBoundLandsInsideTheLevel) {
    const float inner = 0.5f * h.Level()->WidthLevel() - 0.5f;  // the walls' inner faces
    for (float side : {-1.f, 1.f}) {
        SCOPED_TRACE(side < 0.f ? "left bound" : "right bound");
        if (side > 0.f) {
            ASSERT_TRUE(h.Boot(options));
            ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
        }
        ASSERT_TRUE(h.PressPlay());
        h.DragTo(side * 30.f, 20);
        h.RunSeconds(1.f);  // tipped all the way
        BallBucket* cup = h.HeldCup();
        // The cup's walls, as the physics has them.
        for (Collider2D* wall : cup->m_ColliderList) {
            const Bounds b = wall->bounds();
            EXPECT_GE(b.min().x, -inner) << wall->gameObject()->name();
            EXPECT_LE(b.max().x, inner) << wall->gameObject()->name();
        }
        // Its count sits upright in the middle of its tipped body.
        ASSERT_TRUE(cup->m_TextNbrBalls->activeInHierarchy());
        const Vector3 middle = cup->m_N3->TransformPoint(Vector3(0.f, -0.5f, 0.f));
        const Vector3 label = cup->m_TextNbrBalls->transform()->position();
        EXPECT_GT(std::fabs(middle.x - cup->transform()->position().x), 1.f) << "the cup is tipped";
        EXPECT_NEAR(label.x, middle.x, 0.05f);
        EXPECT_NEAR(label.y, middle.y, 0.05f);
        EXPECT_NEAR(cup->m_TextNbrBalls->transform()->rotation().zAngle(), 0.f, 0.5f);
        float widest = 0.f;
        int seen = 0;
        h.RunUntil([&] {
            for (Ball* b : h.Balls()->Balls) {
                if (b->m_IsInside) continue;
                ++seen;
                const float x = b->transform()->position().x;
                widest = std::max(widest, std::fabs(x) + b->transform()->lossyScale().x * 0.5f);
            }
            return cup->NbBallInsideBuffer <= 0;
        }, 10.f);
        EXPECT_GT(seen, 0);
        EXPECT_LE(widest, inner) << "a ball of the stream went over the wall";
        h.Release();
    }
}

// A press on a UI element, or on a touch zone of the "NoStartArea" layer,
// neither tips the cup nor pours it; a press beside it does.
TEST_F(PlayerControlTest, PressOnTheSafeAreaDoesNothing) {
    for (const char* layer : {"UI", "NoStartArea"}) {
        SCOPED_TRACE(layer);
        ::Canvas* canvas = UIBuilder::Canvas(std::string("Zone") + layer, 20);
        canvas->gameObject()->SetLayer(LayerMask::NameToLayer(layer));
        ::Image* zone = UIBuilder::Image(canvas->transform(), "Zone", Color::white(), Vector2(1080.f, 400.f));
        zone->rectTransform()->Place(Vector2(0.5f, 0.5f), Vector2(0.f, 0.f), Vector2(1080.f, 400.f));
        if (!h.Playing()) StartWithoutPress();
        PlayerController* player = h.Player();
        float x0 = h.CupX();
        // The zone covers the middle of the screen, where the camera's height is.
        Input::InjectPointerDown(LevelHarness::ScreenAt(x0));
        h.Frames(1);
        Input::InjectPointerMove(LevelHarness::ScreenAt(x0 + 3.f));
        h.Frames(1);
        Input::InjectPointerUp(LevelHarness::ScreenAt(x0 + 3.f));
        h.Frames(1);
        EXPECT_FALSE(player->m_IsPressedDown);
        EXPECT_EQ(player->RunningPours(), 0);
        EXPECT_FLOAT_EQ(h.CupX(), x0);
        EXPECT_TRUE(player->m_CanMove);  // the release over the zone takes nothing away
        Object::Destroy(canvas->gameObject());
        h.Frames(1);
    }
    h.Press(h.CupX());
    EXPECT_TRUE(h.Player()->m_IsPressedDown);
    EXPECT_EQ(h.Player()->RunningPours(), 1);
}

// The question "is the finger over the UI" costs a ray cast only when the
// finger lands, moves or lifts; resting on the screen it keeps its answer.
TEST_F(PlayerControlTest, AFingerRestingOnTheScreenCostsNoRayCasts) {
    StartWithoutPress();
    h.Press(h.CupX());
    ASSERT_TRUE(h.Player()->m_IsPressedDown);
    int before = UI::raycastCount();
    h.Frames(30);
    EXPECT_EQ(UI::raycastCount(), before) << "held still";
    EXPECT_TRUE(h.Player()->m_IsPressedDown);
    h.DragTo(h.CupX() + 1.f, 5);
    EXPECT_GE(UI::raycastCount(), before + 5) << "each frame that moves asks again";
}

TEST_F(PlayerControlTest, PressWithAnEmptyCupTipsItAndReportsThePourButReleasesNothing) {
    StartWithoutPress();
    h.HeldCup()->NbBallInside = 0;
    std::vector<int> pourStarts;
    h.Game()->OnDisableDynamicObstacle.Add([&](int step) { pourStarts.push_back(step); });
    h.Press(h.CupX());
    h.RunSeconds(1.f);
    EXPECT_EQ(pourStarts, std::vector<int>{0});
    EXPECT_NEAR(CupTilt(), -90.f, 0.5f);
    EXPECT_TRUE(h.HeldCup()->m_LigneViseur->gameObject()->activeSelf());
    EXPECT_EQ(h.Player()->RunningPours(), 0);
    EXPECT_EQ(h.Balls()->NbBallRequested(), 0);
    EXPECT_EQ(h.Game()->NbActiveBall, 0);
}

// The stream goes on after the release until the cup is empty; the cup can
// no longer be moved, and a new press starts no second pour.
TEST_F(PlayerControlTest, ReleasingKeepsThePourGoingAndEndsControlForTheStep) {
    StartWithoutPress();
    BallBucket* cup = h.HeldCup();
    cup->NbBallInside = cup->NbBallInsideBuffer = 12;
    h.Press(0.f);
    EXPECT_TRUE(cup->m_LigneViseur->gameObject()->activeSelf());
    h.Release();
    EXPECT_FALSE(h.Player()->m_CanMove);
    EXPECT_FALSE(cup->m_LigneViseur->gameObject()->activeSelf()) << "letting go stops the aiming";
    h.RunSeconds(0.6f);
    h.PourAt(4.f, 10);
    EXPECT_FLOAT_EQ(h.CupX(), 0.f);
    EXPECT_EQ(h.Player()->RunningPours(), 1);
    ASSERT_TRUE(h.RunUntil([&] { return h.Player()->RunningPours() == 0; }, 10.f));
    EXPECT_EQ(cup->NbBallInsideBuffer, 0);
    EXPECT_EQ(h.Game()->NbActiveBall, 12);  // exactly the cup's content, not one more
}

TEST_F(PlayerControlTest, PointerMeetsTheGroundPlaneThroughTheCamera) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    PlayerController* player = h.Player();
    for (Vector2 screen : {Vector2(270.f, 480.f), Vector2(10.f, 900.f), Vector2(530.f, 20.f)}) {
        Input::InjectPointerMove(screen);
        h.Frames(1);
        Vector3 p = player->PointerWorldPosition();
        EXPECT_NEAR(p.z, 0.f, 1e-3f);
        Vector3 back = cam->WorldToScreenPoint(p);
        EXPECT_NEAR(back.x, screen.x, 0.05f);
        EXPECT_NEAR(back.y, screen.y, 0.05f);
    }
    // A camera that looks away from the plane has no world point to give.
    cam->transform()->SetRotation(Quaternion::Euler(0.f, 180.f, 0.f));
    EXPECT_EQ(player->PointerWorldPosition(), PlayerController::VectorNull);
}

// A ball that enters the same cup twice is received once.
TEST_F(PlayerControlTest, CupReceivesEachBallOnce) {
    BallBucket* cup = h.Cup(1);
    Ball* ball = h.Balls()->m_Pool->CreatePoolable(cup->transform()->position() + Vector3(0.f, -1.f, 0.f));
    ball->Reset();
    cup->OnTriggerEnter2D(ball->m_Collider);
    int inside = cup->NbBallInside;
    EXPECT_EQ(inside, 1);
    ball->gameObject()->SetActive(true);  // back in play, it enters again
    cup->OnTriggerEnter2D(ball->m_Collider);
    EXPECT_EQ(cup->NbBallInside, inside);
    EXPECT_EQ(cup->m_BallInsideList.size(), 1u);
}

// The end-game speed rules of step 1, each on its own (off by default).
struct SpeedCase {
    const char* name;
    EndGameSpeedConfig config;
};

class EndGameSpeed : public PlayerControlTest, public ::testing::WithParamInterface<SpeedCase> {
protected:
    EndGameSpeed() {
        options.beforeStart = [] { RemoteConfigLoader::EndGameSpeedConfig = GetParam().config; };
    }
    // Plays step 0, then pours step 1 from a cup of 100 and records when each
    // ball was asked for.
    std::vector<float> PourStepOne(int stepIndex = 1) {
        std::vector<float> times;
        if (stepIndex == 1) {
            h.PlayAndPourAt(0.f, 0);
            if (!h.RunUntil([&] { return h.Game()->m_CurrentStep == 1 && h.Player()->m_CanMove; }, 20.f)) return times;
        } else {
            StartWithoutPress();
        }
        BallBucket* cup = h.HeldCup();
        cup->NbBallInside = cup->NbBallInsideBuffer = 100;
        h.PourAt(h.CupX(), 0);
        int seen = 0;
        h.RunUntil([&] {
            int asked = h.Game()->NbActiveBall + h.Balls()->NbBallRequested();
            for (; seen < asked; ++seen) times.push_back(Time::time());
            return h.Player()->RunningPours() == 0;
        }, 30.f);
        return times;
    }
};

TEST_P(EndGameSpeed, ShapesTheStepOnePour) {
    const EndGameSpeedConfig& c = GetParam().config;
    std::vector<float> times = PourStepOne();
    ASSERT_GE(times.size(), 3u);
    BallBucket* cup = h.HeldCup();
    const float first = PlayerController::PourInterval(100);
    if (c.CutOffTime > 0.f) {
        // The cup is emptied once the pour has run longer than the cut-off.
        EXPECT_EQ(cup->NbBallInsideBuffer, 0);
        EXPECT_LT(times.size(), 100u);
        EXPECT_LE(times.back() - times.front(), c.CutOffTime + first + 0.05f);
    } else if (c.SpeedUp > 0.f) {
        EXPECT_EQ(times.size(), 100u);
        EXPECT_NEAR(times[1] - times[0], first, 0.02f);
        EXPECT_NEAR(times[2] - times[1], first * c.SpeedUp, 0.02f);
        EXPECT_NEAR(times[20] - times[19], c.MaxSpeed, 0.02f);
    } else if (c.SkipStepRate > 0.f) {
        // Later balls stand for more: the pour counts balls it never makes.
        EXPECT_EQ(times.size(), 100u);
        EXPECT_GT(h.Game()->BallsReduced, 0);
        float elapsed = times.back() - times.front();
        EXPECT_GE(h.Game()->BallsReduced, static_cast<int>(elapsed / c.SkipStepRate) - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, EndGameSpeed,
                         ::testing::Values(SpeedCase{"CutOff", {1.f, -1.f, -1.f, -1.f, -1.f, false}},
                                           SpeedCase{"SpeedUp", {-1.f, 0.5f, 0.05f, -1.f, -1.f, false}},
                                           SpeedCase{"Skip", {-1.f, -1.f, -1.f, 0.5f, -1.f, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rules hold on step 1 only: on step 0 the same settings change nothing.
TEST_P(EndGameSpeed, LeavesOtherStepsAlone) {
    std::vector<float> times = PourStepOne(0);
    EXPECT_EQ(times.size(), 100u);
    EXPECT_EQ(h.Game()->BallsReduced, 0);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], PlayerController::PourInterval(100), 0.02f) << i;
}
}  // namespace

namespace {
TEST_F(PlayerControlTest, TouchAreaRaisesOnTouchedForAPressOnItsCollider) {
    GameObject* zone = GameObject::Create("Switch");
    zone->transform()->SetPosition(Vector3(3.f, Camera::main()->transform()->position().y, 0.f));
    zone->AddComponent<BoxCollider2D>(Vector2(2.f, 2.f))->SetIsTrigger(true);
    auto* area = zone->AddComponent<TouchArea>();
    int touched = 0;
    area->OnTouched.Add([&] { ++touched; });
    h.Frames(1);
    h.Press(0.f);  // beside it
    h.Release();
    EXPECT_EQ(touched, 0);
    h.Press(3.f);
    h.Release();
    EXPECT_EQ(touched, 1);
}
}  // namespace
