// The obstacles' test scene: the game booted headless on its real scene
// (level controller, ball pool, physics, the level built with the obstacle
// templates). Each test places the obstacles it needs in the free space
// above the level's top (y 2 .. 45), where nothing of the level reaches.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/obstacles/ObstacleFeedback.h"
#include "game/gameplay/obstacles/ObstacleMaterials.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/publishing/Tavlor.h"
#include "tests/game/scenario/LevelHarness.h"

class ObstacleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LevelHarness::Options options;
        options.beforeStart = [] { ObstacleTemplates::Register(); };
        ASSERT_TRUE(h.Boot(options));
        ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
        ObstacleFeedback::Reset();
    }
    void TearDown() override {
        ObstacleFeedback::Reset();
        h.Shutdown();
    }

    // A copy of a registered template at `at`.
    template <class T>
    T* Make(const char* name, const Vector3& at) {
        GameObject* g = Instantiate(Prefab::Get(name), at);
        return g ? g->GetComponent<T>() : nullptr;
    }

    // A ball served at `at`; `frozen` holds it in place (kinematic, at rest).
    Ball* Serve(const Vector3& at, bool frozen = true) {
        Ball* served = nullptr;
        h.Balls()->RequestBall(BallRequest{at, [&](Ball* b) { served = b; }});
        h.RunUntil([&] { return served != nullptr; }, 1.f);
        if (served && frozen) {
            served->m_Rigidbody->SetBodyType(RigidbodyType2D::Kinematic);
            served->m_Rigidbody->SetVelocity(Vector2::zero());
        }
        return served;
    }

    // Leaves exactly `free` places in the pool for new requests.
    void SetFreePlaces(int free) {
        BallManager* balls = h.Balls();
        balls->m_MaxPoolSize = balls->NbLockInstance() + balls->NbBallRequested() + free;
    }

    // Active balls that carry `gate` in their hit list, except `except`.
    std::vector<Ball*> BallsMadeBy(const Obstacle* gate, const Ball* except) const {
        std::vector<Ball*> out;
        for (Ball* b : h.Balls()->Balls) {
            if (b == except) continue;
            if (std::find(b->ObstacleHitList.begin(), b->ObstacleHitList.end(), gate) != b->ObstacleHitList.end())
                out.push_back(b);
        }
        return out;
    }

    // A level record whose gate lists are the given ones.
    static LevelData Data(std::vector<int> multiplicators, std::vector<int> substractors = {1},
                          std::vector<int> mysteryMultiplicators = {3, 5, 10}, std::vector<int> mysterySubstractors = {5, 10}) {
        LevelData d;
        d.MultiplicatorList = std::move(multiplicators);
        d.SubstractorList = std::move(substractors);
        d.MysteryMultiplicatorList = std::move(mysteryMultiplicators);
        d.MysterySubstractorList = std::move(mysterySubstractors);
        return d;
    }

    LevelHarness h;
};
