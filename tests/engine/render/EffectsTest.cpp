/*
 * Runs particle systems, trails and animators frame by frame without a window and checks their
 * counts, positions and colours after a known number of frames. Components are set up directly on
 * game objects, then StepHeadless or RunHeadless moves time on; the expected values take a frame
 * as a sixtieth of a second. Quality levels are tested last, as plain static settings with no
 * frames run.
 */
#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"

class EffectsTest : public ::testing::Test {
protected:
    // Quality settings are static and the last test changes them, so they are put back here before
    // each test.
    void SetUp() override { Engine::Reset(); QualitySettings::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(EffectsTest, ABurstSpawnsLivesAndDies) {
    GameObject* g = GameObject::Create("Fx");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->emission.bursts = {{0.f, 30}};
    ps->startLifetime = 0.5f;
    ps->duration = 0.5f;
    // Without randomness each particle lives for exactly 0.5 s, so the 40 frames below, about 0.67
    // s, outlast both the particles and the one cycle.
    ps->lifetimeRandomness = 0.f;
    Engine::StepHeadless();
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isAlive());
    Engine::RunHeadless(40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());  // one cycle, no loop
    ps->Play();
    Engine::StepHeadless();
    EXPECT_EQ(ps->particleCount(), 30);
    // With both flags set the living particles go at once: the count is 0 with no frame in
    // between.
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EffectsTest, EmissionSwitchesOffForAParentAndItsChildren) {
    GameObject* root = GameObject::Create("Fx");
    GameObject* child = GameObject::Create("Sparks", root->transform());
    auto* a = root->AddComponent<ParticleSystem>();
    auto* b = child->AddComponent<ParticleSystem>();
    for (auto* ps : {a, b}) {
        ps->loop = true;
        ps->emission.rateOverTime = 60.f;
        ps->playOnAwake = false;
    }
    Engine::RunHeadless(3);  // configured after AddComponent: it waits for Play
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(b->particleCount(), 0);
    a->Play();  // with children
    EXPECT_TRUE(b->isPlaying());
    Engine::RunHeadless(30);
    // At 60 particles a second, 30 frames give about 30; the lower bound of 20 leaves room for the
    // start and for rounding.
    EXPECT_GT(b->particleCount(), 20);
    for (auto* ps : root->GetComponentsInChildren<ParticleSystem>()) ps->emission.enabled = false;
    // Switching emission off does not remove living particles, so the test asks only that the
    // count does not grow.
    int before = b->particleCount();
    Engine::RunHeadless(5);
    EXPECT_LE(b->particleCount(), before);
    EXPECT_FALSE(b->isEmitting());
    EXPECT_TRUE(a->isParticleRenderer());
}

TEST_F(EffectsTest, TrailsFollowAndFade) {
    GameObject* g = GameObject::Create("Ball");
    auto* trail = g->AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    for (int i = 0; i < 10; ++i) {
        g->transform()->SetPosition({0, -static_cast<float>(i) * 0.5f, 0});
        Engine::StepHeadless();
    }
    // A trail time of 0.2 s is 12 frames, so after ten moves no point has expired yet. The range
    // allows for an extra point at either end.
    EXPECT_GE(trail->positionCount(), 8);
    EXPECT_LE(trail->positionCount(), 14);
    Bounds b = trail->bounds();
    EXPECT_GT(b.size().y, 2.f);
    trail->emitting = false;
    // Twenty frames, a third of a second, are longer than the trail time, so with no new points
    // the trail empties by itself.
    Engine::RunHeadless(20);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    Engine::RunHeadless(3);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectsTest, AnAnimatorPlaysNamedClipsOnItsObjectAndChildren) {
    GameObject* root = GameObject::Create("Cover");
    GameObject* lid = GameObject::Create("Lid", root->transform());
    auto* r = lid->AddComponent<ShapeRenderer>();
    auto* anim = root->AddComponent<Animator>();
    AnimationClip reveal("Reveal", 0.5f);
    // The first track scales the animator's own object; the next two act on its child by name, and
    // the last one switches that child off at the end.
    reveal.Track("", AnimProperty::LocalScale).Key(0, Vector3(1, 1, 1)).Key(0.5f, Vector3(2, 2, 1));
    reveal.Track("Lid", AnimProperty::Color).Key(0, Color::white()).Key(0.5f, Color::clear());
    reveal.Track("Lid", AnimProperty::Active).Key(0, true).Key(0.5f, false);
    anim->AddClip(reveal);
    AnimationClip spin("Spin", 1.f, true);
    spin.Track("", AnimProperty::LocalEulerAngles).Key(0, Vector3(0, 0, 0)).Key(1.f, Vector3(0, 0, 360));
    anim->AddClip(spin);

    std::vector<std::string> finished;
    anim->onClipFinished.Add([&](const std::string& n) { finished.push_back(n); });
    ASSERT_EQ(anim->currentClip(), "Reveal");  // the default clip started with the animator
    Engine::RunHeadless(15);                    // a quarter of a second
    // Half of the 0.5 s clip has passed: the scale is halfway from 1 to 2, and the lid's alpha
    // halfway from 1 to 0.
    EXPECT_NEAR(root->transform()->localScale().x, 1.5f, 0.1f);
    EXPECT_NEAR(r->color.a, 0.5f, 0.1f);
    // 45 frames in all are 0.75 s, past the end of the clip, so the last keys must hold instead of
    // running on.
    Engine::RunHeadless(30);
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 2.f);
    EXPECT_FALSE(lid->activeSelf());
    EXPECT_EQ(finished, std::vector<std::string>{"Reveal"});

    EXPECT_TRUE(anim->PlayBackwards("Reveal"));
    // Playing backwards ends on the first keys. The lid is inactive when this starts, so the
    // animator must still reach it to switch it on again.
    Engine::RunHeadless(40);
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 1.f);
    EXPECT_TRUE(lid->activeSelf());

    EXPECT_TRUE(anim->Play("Spin"));
    Engine::RunHeadless(90);  // a loop never finishes
    EXPECT_TRUE(anim->isPlaying());
    // The two entries are Reveal forwards and Reveal backwards; Spin, after one and a half turns,
    // has added none.
    EXPECT_EQ(finished.size(), 2u);
    EXPECT_FALSE(anim->Play("Missing"));
}

TEST_F(EffectsTest, QualityLevelsAreClampedAndNamed) {
    ASSERT_EQ(QualitySettings::names().size(), 5u);
    // Five names make the valid levels 0 to 4, so 9 becomes 4 and -2 becomes 0.
    QualitySettings::SetQualityLevel(9);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(QualitySettings::currentName(), "Very High");
    QualitySettings::SetQualityLevel(-2);
    EXPECT_EQ(QualitySettings::currentName(), "Very Low");
    EXPECT_LT(QualitySettings::circleSegments(), 16);
    QualitySettings::SetShadowDistance(70);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 70.f);
}
