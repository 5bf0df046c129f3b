// The camera: the rig's positions step after step and at the end, the shake,
// its Perlin noise, and the small effect helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/gameplay/AnimCamera.h"
#include "game/gameplay/CameraMove.h"
#include "game/gameplay/DestroyMe.h"
#include "game/gameplay/PerlinNoise.h"
#include "game/gameplay/ShakeCam.h"
#include "game/level/LevelStep.h"
#include "game/run/GameManager.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

// Drives the camera in simulated time, one sixtieth of a second per frame, and checks its height
// at chosen moments. The fixture builds three level steps and a rig by hand, while the last two
// tests boot the real scene and look for the same framing there. Heights follow from the level: a
// step is framed 5 below its centre, the final bucket 7 above its position, the pin field 3 above
// its centre. The time scale and the shake's strength are static, so they outlast a single object
// and have to be brought back to rest between uses.
constexpr float kFrame = 1.f / 60.f;
// Adding 0.5 before the cast rounds to the nearest frame; a quotient landing just under a whole
// number would otherwise lose one.
void Seconds(float s) { Engine::RunHeadless(static_cast<int>(s / kFrame + 0.5f), kFrame); }

// A level controller with the default level's three steps (pitch 39) and
// the camera rig, as the game scene has them.
class CameraRigTest : public ::testing::Test {
protected:
    GameManager* game = nullptr;
    AnimCamera* rig = nullptr;

    void SetUp() override {
        Engine::Reset();
        Time::SetTimeScale(1.f);
        game = GameObject::Create("GameManager")->AddComponent<GameManager>();
        for (int k = 0; k < 3; ++k) {
            auto* step = GameObject::Create("Step")->AddComponent<LevelStep>();
            step->m_Width = 15.f;
            // Steps are stacked downwards without gaps: step 1 spans -39 to -78, so its centre is
            // -58.5 and its framing -63.5.
            step->m_PosYMax = -39.f * static_cast<float>(k);
            step->m_PosYMin = step->m_PosYMax - 39.f;
            game->AddLevelStep(step);
        }
        rig = AnimCamera::CreateRig(15.f, 1.f, 18.f)->GetComponent<AnimCamera>();
        Engine::RunHeadless(1, kFrame);
    }
    // The scale is put back here too, since the fever test ends with it at 3.
    void TearDown() override {
        Engine::Reset();
        Time::SetTimeScale(1.f);
    }
    float Y() const { return rig->transform()->position().y; }
};

TEST_F(CameraRigTest, FollowsTheDefaultLevelStepByStep) {
    rig->SetFirstPosition();
    EXPECT_FLOAT_EQ(Y(), -24.5f);  // the centre of step 0 (-19.5), 5 lower
    // Step 0 begins: no move.
    game->NextStep();
    // Two seconds outlast the 1.5 s that a step move takes, so an unwanted move would have
    // finished and would show.
    Seconds(2.f);
    EXPECT_FLOAT_EQ(Y(), -24.5f);
    // Each next step: half a second still, then one second down, at an even pace.
    struct Row {
        int step;
        float to;
    };
    float from = -24.5f;
    for (Row row : {Row{1, -63.5f}, Row{2, -102.5f}}) {
        game->NextStep();
        ASSERT_EQ(game->m_CurrentStep, row.step);
        Seconds(0.5f);
        EXPECT_NEAR(Y(), from, 1e-3f) << "step " << row.step << " before its move";
        Seconds(0.5f);
        // For step 1 halfway is -44. A frame of this move covers 39 / 60 = 0.65, so the 0.05
        // tolerance leaves no room for starting a frame early or late.
        EXPECT_NEAR(Y(), (from + row.to) * 0.5f, 0.05f) << "step " << row.step << " halfway";
        // This brings the total to 1.55 s, three frames past the end of the move, where the height
        // must be exactly the target.
        Seconds(0.55f);
        EXPECT_FLOAT_EQ(Y(), row.to) << "step " << row.step;
        from = row.to;
    }
    // The camera's x and the rig's depth stay put: the fit only moves the camera along z.
    EXPECT_FLOAT_EQ(rig->transform()->position().x, 0.f);
    EXPECT_FLOAT_EQ(rig->transform()->position().z, 0.f);
    EXPECT_LT(rig->Camera->transform()->position().z, 0.f);
}

// Each case asks for both final moves in a row, in either order, and expects the target and
// duration of the first: -110 after 3 s for the bucket, -122 after 2 s for the pin field.
TEST_F(CameraRigTest, TheFirstFinalMoveWinsAndTheOtherIsIgnored) {
    struct Case {
        bool bucketFirst;
        float to;
        float duration;
    };
    for (Case c : {Case{true, -117.f + 7.f, 3.f}, Case{false, -125.f + 3.f, 2.f}}) {
        // Called again by hand so that each case gets a new rig; one that has made its final move
        // ignores the next. It also reassigns game and rig, whose old objects are gone after the
        // reset.
        SetUp();
        rig->SetFirstPosition();
        if (c.bucketFirst) {
            rig->LookAtFinalBucket(Vector3(0.f, -117.f, 0.f));
            rig->MoveToPachinko(Vector3(0.f, -125.f, 0.f));
        } else {
            rig->MoveToPachinko(Vector3(0.f, -125.f, 0.f));
            rig->LookAtFinalBucket(Vector3(0.f, -117.f, 0.f));
        }
        Seconds(c.duration * 0.5f);
        // Sine in-out and linear are both halfway at half time (give or take a frame).
        EXPECT_NEAR((Y() + 24.5f) / (c.to + 24.5f), 0.5f, 0.03f);
        Seconds(c.duration * 0.5f + 0.1f);
        EXPECT_FLOAT_EQ(Y(), c.to);
        // And nothing moves the camera on afterwards, not even a new step.
        game->m_CurrentStep = 1;
        // From 1 this enters step 2, which would normally take the camera to -102.5 within the two
        // seconds that follow.
        game->NextStep();
        Seconds(2.f);
        EXPECT_FLOAT_EQ(Y(), c.to);
    }
}

TEST_F(CameraRigTest, AFinalMoveTakesOverAStepMoveStillUnderWay) {
    rig->SetFirstPosition();
    game->m_CurrentStep = 1;
    game->NextStep();  // step 2: a move to -102.5 starts in 0.5 s
    // A quarter of a second into the step move, with the camera around -44 and 0.75 s still to go.
    // The 3.2 s below cover the bucket's 3 s move and that remainder, so a step move left running
    // would have time to interfere.
    Seconds(0.75f);
    rig->LookAtFinalBucket(Vector3(0.f, -117.f, 0.f));
    Seconds(3.2f);
    EXPECT_FLOAT_EQ(Y(), -110.f);
}

TEST_F(CameraRigTest, FinalHeightNudgesN1Only) {
    rig->SetFirstPosition();
    rig->UpdateFinalHeight(2.f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(rig->N1->localPosition().y, 1.2f);
    // The nudge stays in N1's local position, so the rig's own height, which the step and final
    // moves work on, is untouched.
    EXPECT_FLOAT_EQ(Y(), -24.5f);
}

// ---- the shake ----

TEST_F(CameraRigTest, AShakeWandersWithinItsStrengthThenSettlesAtRest) {
    auto* shake = rig->GetComponent<ShakeCam>();
    ASSERT_NE(shake->N_Shake, nullptr);
    ShakeCam::shakeIt(0.6f);
    float largest = 0.f;
    Vector3 first;
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        Engine::RunHeadless(1, kFrame);
        const Vector3 p = shake->N_Shake->localPosition();
        // Read after the frame, so the bound tightens as the shake fades. The clamp keeps it from
        // going negative, which no absolute value could satisfy. With c at 0.4, a noise of 0.9
        // gives an offset of 0.32.
        const float c = std::max(0.f, ShakeCam::coefShake);
        // (noise - 0.5) * 2c, noise in [0, 1]: within c of rest on each axis.
        EXPECT_LE(std::fabs(p.x), c + 1e-4f);
        EXPECT_LE(std::fabs(p.y), c + 1e-4f);
        EXPECT_EQ(p.z, 0.f);
        // Later frames are compared with the first one, as a constant offset would pass the bounds
        // without being a shake.
        if (i == 0) first = p;
        else if ((p - first).magnitude() > 1e-3f) moved = true;
        largest = std::max(largest, std::fabs(p.x) + std::fabs(p.y));
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(largest, 0.02f);
    // With the 30 frames above this makes 0.8 s, enough for the shake to end; the rest position
    // must then be exactly zero, with no leftover offset.
    Seconds(0.3f);
    EXPECT_EQ(shake->N_Shake->localPosition(), Vector3::zero());
    EXPECT_EQ(ShakeCam::coefShake, 0.f);
}

// Counts the frames a shake takes at normal and at triple speed. Measured in scaled time the
// fever's half second would be over in about 10 frames instead of 30.
TEST_F(CameraRigTest, AShakeLastsAsLongInRealTimeDuringTheFever) {
    auto framesOfShake = [&](float timeScale) {
        Time::SetTimeScale(timeScale);
        ShakeCam::gameOver();  // half a second
        int frames = 0;
        // The cap turns a shake that does not end into a failed count instead of an endless loop.
        while (ShakeCam::coefShake > 0.f && frames < 1000) {
            Engine::RunHeadless(1, kFrame);
            ++frames;
        }
        return frames;
    };
    const int normal = framesOfShake(1.f);
    const int fever = framesOfShake(3.f);
    EXPECT_NEAR(normal, 30, 1);
    EXPECT_EQ(fever, normal);
}

TEST(PerlinNoiseTest, SmoothValuesInZeroToOneThatRealyVary) {
    // The extremes start the wrong way round so that the first sample replaces both.
    float lo = 1.f, hi = 0.f, steepest = 0.f;
    for (int i = 0; i < 4000; ++i) {
        // Walks x from -20 to about 32, so negative coordinates and many lattice cells are
        // crossed.
        const float x = 0.013f * static_cast<float>(i) - 20.f, y = 0.007f * static_cast<float>(i) + 3.3f;
        const float n = PerlinNoise::Noise(x, y);
        ASSERT_GE(n, 0.f);
        ASSERT_LE(n, 1.f);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
        // A step of 0.01 may change the value by less than 0.02, which a seam between two cells
        // would exceed.
        steepest = std::max(steepest, std::fabs(PerlinNoise::Noise(x + 0.01f, y) - n));
        ASSERT_EQ(n, PerlinNoise::Noise(x, y));  // the same point, the same value
    }
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
    EXPECT_LT(steepest, 0.02f);  // no jumps
    // On the lattice the gradients contribute nothing.
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y) EXPECT_FLOAT_EQ(PerlinNoise::Noise(static_cast<float>(x), static_cast<float>(y)), 0.5f);
    // The shake's two axes read different values at the same moment.
    int differ = 0;
    // At i = 0 both points lie on the lattice and read 0.5, so at least one pair is equal and the
    // count cannot reach 50.
    for (int i = 0; i < 50; ++i) differ += PerlinNoise::Noise(0.37f * static_cast<float>(i), 0.f) !=
                                                   PerlinNoise::Noise(0.37f * static_cast<float>(i), 21.f)
                                               ? 1
                                               : 0;
    EXPECT_GT(differ, 40);
}

// ---- small helpers ----

TEST(CameraHelpersTest, DestroyMeWaitsItsDelayAndCameraMoveFollowsAlongX) {
    Engine::Reset();
    GameObject* fx = GameObject::Create("Fx");
    fx->AddComponent<DestroyMe>()->delay = 0.5f;
    GameObject* kept = GameObject::Create("Kept");
    auto* keep = kept->AddComponent<DestroyMe>();  // no delay: stays until asked
    // Raw pointers cannot tell that their object is gone; these references turn false once it is
    // destroyed.
    Ref<GameObject> fxRef = fx, keptRef = kept;
    Seconds(0.4f);
    EXPECT_TRUE(fxRef);
    Seconds(0.2f);
    EXPECT_FALSE(fxRef);
    EXPECT_TRUE(keptRef);
    keep->destroyme();
    // Destruction takes effect at the end of a frame, so one has to run before the reference is
    // checked.
    Engine::RunHeadless(1, kFrame);
    EXPECT_FALSE(keptRef);

    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(3.f, -40.f, 2.f));
    auto* follower = GameObject::Create("Follower")->AddComponent<CameraMove>();
    follower->m_Character = target->transform();
    Engine::RunHeadless(1, kFrame);
    // Only x is taken from the target; its -40 and 2 leave the follower's y and z at 0.
    EXPECT_EQ(follower->transform()->position(), Vector3(3.f, 0.f, 0.f));
    target->transform()->SetPosition(Vector3(-2.f, 5.f, 0.f));
    Engine::RunHeadless(1, kFrame);
    EXPECT_EQ(follower->transform()->position(), Vector3(-2.f, 0.f, 0.f));
    Engine::Reset();
}

// ---- on the real game scene ----

TEST(CameraInGameTest, TheDefaultLevelIsFramedStepAfterStepThenAtItsFinalBucket) {
    LevelHarness h;
    ASSERT_TRUE(h.Boot());
    AnimCamera* rig = AnimCamera::Instance();
    ASSERT_NE(rig, nullptr);
    ASSERT_EQ(Camera::main(), rig->Camera);
    auto y = [&] { return rig->transform()->position().y; };
    EXPECT_FLOAT_EQ(y(), -24.5f);
    ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
    const float expected[] = {-63.5f, -102.5f};
    ASSERT_TRUE(h.PlayAndPourAt(0.f));
    for (int step = 1; step <= 2; ++step) {
        // Also stops when play ends, so a lost run fails at the next check instead of using up the
        // 30 s.
        ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == step || !h.Playing(); }, 30.f)) << step;
        ASSERT_TRUE(h.Playing());
        h.RunSeconds(1.6f);
        EXPECT_FLOAT_EQ(y(), expected[step - 1]) << "step " << step;
        // The pour for step 2 comes after the loop, where the wait for the final bucket begins.
        if (step < 2) h.PourAt(0.f);
    }
    h.PourAt(0.f);
    ASSERT_TRUE(h.RunUntil([&] { return h.Final()->NbBallInside > 0; }, 30.f));
    // The first ball inside starts the 3 s move to the bucket, and 3.1 s see it finished.
    h.RunSeconds(3.1f);
    EXPECT_FLOAT_EQ(y(), h.Final()->transform()->position().y + 7.f);
}

TEST(CameraInGameTest, APachinkoEndingFramesThePinFieldWhenItsFloorOpens) {
    LevelHarness h;
    LevelHarness::Options options;
    options.beforeStart = [] { RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding = true; };
    ASSERT_TRUE(h.Boot(options));
    FinalBallBucket* bucket = h.Final();
    ASSERT_TRUE(bucket->IsPachinko);
    ASSERT_NE(bucket->CenterPosition, nullptr);
    bucket->UnlockLock();  // the count reached the first goal
    ASSERT_TRUE(bucket->PachinkoStarted);
    h.RunSeconds(2.1f);
    AnimCamera* rig = AnimCamera::Instance();
    // Kept before the second request, so both checks compare with the same height.
    const float field = bucket->CenterPosition->position().y + 3.f;
    EXPECT_FLOAT_EQ(rig->transform()->position().y, field);
    // The bucket's own framing comes second and is ignored.
    rig->LookAtFinalBucket(bucket->transform()->position());
    // Long enough for the bucket's 3 s move to complete, had it been accepted.
    h.RunSeconds(3.1f);
    EXPECT_FLOAT_EQ(rig->transform()->position().y, field);
}

}  // namespace
