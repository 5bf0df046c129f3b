// The final bucket's bursts: a completed star, the bucket bursting, the
// level won. Each plays its particles and then removes itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/render/ParticleSystem.h"
#include "game/core/LevelRunFeedback.h"
#include "game/gameplay/DestroyMe.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/gameplay/ShakeCam.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

std::vector<ParticleSystem*> Bursts() {
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
        if (ps->transform()->parent() && ps->transform()->parent()->GetComponent<DestroyMe>()) out.push_back(ps);
    return out;
}

TEST(EffectsTest, TheThirdStarBurstsTheBucketAndEveryBurstCleansUpAfterItself) {
    LevelHarness h;
    ASSERT_TRUE(h.Boot());
    FinalBallBucket* bucket = h.Final();
    ASSERT_NE(bucket->m_FxStarCompleted, nullptr);
    ASSERT_NE(bucket->m_FxBucketExplosion, nullptr);
    ASSERT_NE(bucket->m_FxWin, nullptr);
    EXPECT_TRUE(Bursts().empty());

    std::vector<LevelSound> sounds;
    std::vector<LevelHaptic> haptics;
    LevelRunFeedback::SoundPlayer = [&](LevelSound s) { sounds.push_back(s); };
    LevelRunFeedback::HapticPlayer = [&](LevelHaptic k) { haptics.push_back(k); };
    ShakeCam::coefShake = 0.f;
    bucket->AffichageStarCompleted(3);  // a star, and the burst of the bucket
    h.Frames(3);
    // The star's sparks; the burst's flash, pieces, gold and white sparks.
    std::map<std::string, ParticleSystem*> bursts;
    for (ParticleSystem* ps : Bursts()) bursts[ps->gameObject()->name()] = ps;
    for (const char* name : {"Sparks", "Flash", "Pieces", "Gold", "White"}) {
        ParticleSystem* ps = bursts[name];
        ASSERT_NE(ps, nullptr) << name;
        EXPECT_GT(ps->particleCount(), 0) << name;
        EXPECT_LT(ps->transform()->position().z, 0.f) << name;  // in front of the level
    }
    // The pieces are the bucket's own colour.
    const Color body = GameplayTemplates::FinalBucketMaterial()->color();
    EXPECT_NEAR(bursts["Pieces"]->startColor.g, body.g, 0.35f);
    EXPECT_TRUE(bucket->m_IsExplosed);
    EXPECT_GT(ShakeCam::coefShake, 0.f);
    EXPECT_NE(std::find(haptics.begin(), haptics.end(), LevelHaptic::Heavy), haptics.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), LevelSound::BucketBurst), sounds.end());
    h.RunSeconds(2.f);
    EXPECT_TRUE(Bursts().empty());
}

}  // namespace
