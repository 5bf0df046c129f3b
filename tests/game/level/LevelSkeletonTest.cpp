#include <algorithm>
#include <cmath>

#include "LevelTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/level/LevelStep.h"

namespace {
constexpr float kEps = 1e-3f;

std::vector<float> SortedY(const std::vector<GameObject*>& objects) {
    std::vector<float> ys;
    for (GameObject* g : objects) ys.push_back(g->transform()->position().y);
    std::sort(ys.begin(), ys.end(), std::greater<>());
    return ys;
}

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], kEps) << what << " #" << i;
}
}  // namespace

using LevelSkeletonTest = LevelSceneTest;

// W 15, H 20, T 17, B 2, three steps: the step pitch is 39.
TEST_F(LevelSkeletonTest, DefaultLevelGeometry) {
    BuildScene();
    int created = 0;
    LevelInfo announced;
    levels->OnLevelCreated.Add([&](const LevelInfo& info) { ++created; announced = info; });
    levels->CreateNewLevel();
    ASSERT_EQ(created, 1);
    ASSERT_NE(announced.Level, nullptr);
    EXPECT_EQ(announced.Level->name(), "Level");
    EXPECT_EQ(announced.NumberOfStep, 3);
    EXPECT_EQ(levels->CurrentLevelInfo.NumberOfStep, 3);

    // Steps span [-39, 0], [-78, -39], [-117, -78].
    ASSERT_EQ(game->m_LevelStepList.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        LevelStep* step = game->m_LevelStepList[static_cast<size_t>(k)];
        EXPECT_EQ(step->transform()->parent(), announced.Level->transform());
        EXPECT_EQ(step->transform()->position(), Vector3::zero());
        EXPECT_FLOAT_EQ(step->m_Width, 15.f);
        EXPECT_FLOAT_EQ(step->m_PosYMax, -39.f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(step->m_PosYMin, -39.f * static_cast<float>(k + 1));
    }

    // Cups at -12, -39, -78 on the centre line, each under its step.
    ASSERT_EQ(game->m_BallBucketList.size(), 3u);
    const float cupY[] = {-12.f, -39.f, -78.f};
    for (size_t k = 0; k < 3; ++k) {
        BallBucket* cup = game->m_BallBucketList[k];
        EXPECT_NEAR(cup->transform()->position().y, cupY[k], kEps);
        EXPECT_NEAR(cup->transform()->position().x, 0.f, kEps);
        EXPECT_EQ(cup->transform()->parent(), game->m_LevelStepList[k]->transform());
    }
    EXPECT_TRUE(game->m_BallBucketList[0]->m_IsReceiving);
    EXPECT_EQ(game->NbActiveBall, 0);

    // The final bucket at -117, sized like a cup, fed by the last step's slides.
    ::FinalBallBucket* bucket = levels->FinalBallBucket;
    ASSERT_NE(bucket, nullptr);
    EXPECT_NEAR(bucket->transform()->position().y, -117.f, kEps);
    EXPECT_EQ(bucket->transform()->localScale(), Vector3(3.f, 3.f, 3.f));
    EXPECT_EQ(levels->EndingType, "Normal");
    ASSERT_NE(bucket->m_GlissiereBottom[0], nullptr);
    ASSERT_NE(bucket->m_GlissiereBottom[1], nullptr);
    EXPECT_GT(bucket->m_GlissiereBottom[0]->transform()->position().x, 0.f);  // entry 0 is the right slide
    EXPECT_LT(bucket->m_GlissiereBottom[1]->transform()->position().x, 0.f);

    // The background at y -262, 262 high, behind the level.
    auto fonds = Named("Fond");
    ASSERT_EQ(fonds.size(), 1u);
    EXPECT_EQ(fonds[0]->transform()->position(), Vector3(0.f, -262.f, 0.75f));
    EXPECT_EQ(fonds[0]->transform()->localScale(), Vector3(15.f, 262.f, 1.f));

    // Side walls at +-7.5 from each step's bottom, one step high, on "Wall".
    auto walls = Named("Wall");
    ASSERT_EQ(walls.size(), 6u);
    for (GameObject* w : walls) {
        EXPECT_NEAR(std::fabs(w->transform()->position().x), 7.5f, kEps);
        EXPECT_EQ(w->transform()->localScale(), Vector3(1.f, 39.f, 1.f));
        EXPECT_EQ(w->layer(), LayerMask::NameToLayer("Wall"));
    }
    ExpectNear(SortedY(walls), {-39, -39, -78, -78, -117, -117}, "walls");

    // Slides from just outside the next cup's rim (+-1.6) up to the wall, 2 higher.
    auto slides = Named("Glisiere");
    ASSERT_EQ(slides.size(), 6u);
    for (GameObject* s : slides) {
        Transform* t = s->transform();
        Vector3 a = t->position();
        Vector3 e = t->TransformPoint(Vector3(0.f, 1.f, 0.f));
        float sign = a.x > 0.f ? 1.f : -1.f;
        EXPECT_NEAR(a.x, sign * 1.6f, kEps);
        EXPECT_NEAR(e.x, sign * 7.5f, kEps);
        EXPECT_NEAR(e.y - a.y, 2.f, kEps);
        EXPECT_NEAR(t->localScale().x, -sign, kEps);
    }
    ExpectNear(SortedY(slides), {-39, -39, -78, -78, -117, -117}, "slides");

    // Ball shrinkers 3 above the cups of steps 1 and 2 and above the final
    // bucket; lost-ball catchers 5 below the cups of steps 1 and 2, in no parent.
    ExpectNear(SortedY(Named("Test.BallShrinker")), {-36, -75, -114}, "shrinkers");
    auto catchers = Named("Test.DestroyLostBall");
    ExpectNear(SortedY(catchers), {-44, -83}, "catchers");
    for (GameObject* c : catchers) EXPECT_EQ(c->transform()->parent(), nullptr);
    EXPECT_TRUE(Named("Test.PitStop").empty());  // pit stops are off by default

    // The first balls: three requests stacked above cup 0, within half a unit of its axis.
    ASSERT_EQ(balls->m_BallRequests.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Vector3& p = balls->m_BallRequests[i].Pos;
        EXPECT_NEAR(p.y, -12.f + 0.75f * static_cast<float>(i) + 1.f, kEps);
        EXPECT_LE(std::fabs(p.x), 0.5f + kEps);
        EXPECT_FALSE(static_cast<bool>(balls->m_BallRequests[i].OnBallCreated));
    }
    // The star goals were set.
    EXPECT_EQ(game->m_GoalStar1, 50);
    EXPECT_EQ(game->m_GoalStar3, 200);
}

TEST_F(LevelSkeletonTest, OneStepLevelAndPitStops) {
    catalogue["m_allPlayableLevel"][0]["NbrStep"] = {{"Min", 1}, {"Max", 1}};
    RemoteConfigLoader::PitStopConfig.Enabled = true;
    RemoteConfigLoader::PitStopConfig.ShowOnFirst = true;
    BuildScene();
    levels->CreateNewLevel();
    ASSERT_EQ(game->m_LevelStepList.size(), 1u);
    ASSERT_EQ(game->m_BallBucketList.size(), 1u);
    EXPECT_NEAR(game->m_BallBucketList[0]->transform()->position().y, -12.f, kEps);
    ASSERT_NE(levels->FinalBallBucket, nullptr);
    EXPECT_NEAR(levels->FinalBallBucket->transform()->position().y, -39.f, kEps);
    // No shrinker at the top of the only step, one 3 above the final bucket.
    ExpectNear(SortedY(Named("Test.BallShrinker")), {-36}, "shrinkers");
    EXPECT_TRUE(Named("Test.DestroyLostBall").empty());
    // The pit stop stands by the right wall of step 0, in front of it.
    auto pits = Named("Test.PitStop");
    ASSERT_EQ(pits.size(), 1u);
    EXPECT_EQ(pits[0]->transform()->position(), Vector3(6.25f, -17.f, -1.f));
}

TEST_F(LevelSkeletonTest, PitStopsOnTheFirstTwoStepsOnly) {
    RemoteConfigLoader::PitStopConfig.Enabled = true;
    RemoteConfigLoader::PitStopConfig.ShowOnFirst = true;
    RemoteConfigLoader::PitStopConfig.ShowOnSecond = true;
    BuildScene();
    levels->CreateNewLevel();
    ExpectNear(SortedY(Named("Test.PitStop")), {-17, -56}, "pit stops");
}

TEST_F(LevelSkeletonTest, CohortsChangeSlidesCatchersAndTheEnding) {
    Tavlor::SetPlayerCohort("AB_BreakableWallEnding");
    BuildScene();
    levels->CreateNewLevel();
    ExpectNear(SortedY(Named("Glisiere")), {-39, -39, -78, -78}, "slides");  // none on the last step
    ASSERT_NE(levels->FinalBallBucket, nullptr);
    EXPECT_EQ(levels->FinalBallBucket->m_GlissiereBottom[0], nullptr);
    EXPECT_EQ(levels->FinalBallBucket->m_GlissiereBottom[1], nullptr);
    EXPECT_EQ(Named("Test.DestroyLostBall").size(), 2u);

    Engine::Reset();
    SetUp();
    Tavlor::SetPlayerCohort("AB_PreviousVersion");
    RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding = true;
    BuildScene();
    levels->CreateNewLevel();
    EXPECT_TRUE(Named("Test.DestroyLostBall").empty());
    EXPECT_EQ(Named("Test.BallShrinker").size(), 3u);
    EXPECT_EQ(levels->EndingType, "Pachinko");
    ASSERT_NE(levels->FinalBallBucket, nullptr);
    EXPECT_TRUE(levels->FinalBallBucket->IsPachinko);
    EXPECT_EQ(levels->FinalBallBucket->gameObject()->name(), "Test.Pachinko");
}

TEST_F(LevelSkeletonTest, NoLevelFromABrokenCatalogueOrWithoutTheCup) {
    catalogue["m_allPlayableLevel"][0]["NbrLine"] = {{"Min", 3}, {"Max", 1}};
    LogCapture log;
    BuildScene();
    EXPECT_FALSE(levels->HasCatalogue());
    int created = 0;
    levels->OnLevelCreated.Add([&](const LevelInfo&) { ++created; });
    levels->CreateNewLevel();
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(Named("Level").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NbrLine"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No level is built"));

    Engine::Reset();
    SetUp();
    catalogue["LevelPrefabConfig"]["m_BucketObject"] = "Test.NoSuchCup";
    BuildScene();
    log.Clear();
    levels->CreateNewLevel();
    EXPECT_TRUE(Named("Level").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "m_BucketObject (\"Test.NoSuchCup\")"));
}
