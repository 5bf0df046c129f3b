// The final bucket's bursts: a completed star, the bucket bursting, the
// level won. Each plays its particles and then removes itself.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/gameplay/DestroyMe.h"
#include "game/gameplay/GameplayTemplates.h"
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

    bucket->AffichageStarCompleted(3);  // a star, and the burst of the bucket
    h.Frames(3);
    auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 3u);  // the star's sparks, the burst's gold and white
    for (ParticleSystem* ps : bursts) {
        EXPECT_GT(ps->particleCount(), 0);
        EXPECT_LT(ps->transform()->position().z, 0.f);  // in front of the level
    }
    EXPECT_TRUE(bucket->m_IsExplosed);
    h.RunSeconds(2.f);
    EXPECT_TRUE(Bursts().empty());
}

}  // namespace
