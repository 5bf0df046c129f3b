// The obstacles' test scene: the game booted headless on its real scene
// (level controller, ball pool, physics, the level built with the obstacle
// templates). Each test places the obstacles it needs in the free space
// above the level's top (y 2 .. 45), where nothing of the level reaches.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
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

    // Draws the scene around `centre` (`halfHeight` world units above and
    // below it) offscreen, as a phone's portrait screen would show it (one
    // more frame runs, with the world canvases' texts). Null without an
    // offscreen renderer.
    struct Picture {
        std::unique_ptr<OffscreenTarget> target;
        Vector2 centre;
        float halfHeight = 1.f;
        Vector3 cameraAt;  // where the camera drew from
        // RGBA of the pixel showing world point `p` (on z = 0).
        uint32_t At(Vector2 p) const {
            Camera* camera = Camera::main();
            Transform* t = camera->transform();
            const Vector3 saved = t->position();
            const int savedW = Screen::width(), savedH = Screen::height();
            Screen::SetSize(target->width(), target->height());
            t->SetPosition(cameraAt);
            Vector3 s = camera->WorldToScreenPoint(Vector3(p.x, p.y, 0.f));
            t->SetPosition(saved);
            Screen::SetSize(savedW, savedH);
            int x = static_cast<int>(s.x), y = target->height() - 1 - static_cast<int>(s.y);
            return target->PixelRGBA(std::clamp(x, 0, target->width() - 1), std::clamp(y, 0, target->height() - 1));
        }
    };
    static Picture Render(Vector2 centre, float halfHeight, int width = 540, int height = 960) {
        Picture picture{std::make_unique<OffscreenTarget>(width, height), centre, halfHeight, Vector3::zero()};
        Camera* camera = Camera::main();
        if (!camera || !picture.target->ok()) {
            picture.target.reset();
            return picture;
        }
        Transform* t = camera->transform();
        const Vector3 saved = t->position();
        const int savedW = Screen::width(), savedH = Screen::height();
        Screen::SetSize(width, height);
        t->SetPosition(Vector3(centre.x, centre.y, -halfHeight / std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad)));
        ConnectPresentation();
        RenderSystem::SetDevice(picture.target->device());
        Engine::StepHeadless();
        RenderSystem::SetDevice(nullptr);
        picture.cameraAt = t->position();
        t->SetPosition(saved);
        Screen::SetSize(savedW, savedH);
        return picture;
    }
    // The same, written to `path`.
    static bool Snapshot(const std::string& path, Vector2 centre, float halfHeight, int width = 540, int height = 960) {
        Picture picture = Render(centre, halfHeight, width, height);
        return picture.target && picture.target->SavePNG(path);
    }
    // Where CUPFALL_SNAPSHOTS asks pictures to be kept ("" when it does not).
    static std::string SnapshotFolder() {
        const char* dir = std::getenv("CUPFALL_SNAPSHOTS");
        return dir ? dir : "";
    }

    LevelHarness h;
};
