// A clean engine with a camera looking at z = 0 and an offscreen target.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"

// Derived tests change the scene, call Draw, then read pixels from the target. Draw does not step
// the engine, so a test that needs a step calls Engine::StepHeadless itself.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int W = 270, H = 480;
    void SetUp() override {
        Engine::Reset();
        QualitySettings::Reset();
        Screen::SetSize(W, H);
        target = std::make_unique<OffscreenTarget>(W, H);
        ASSERT_TRUE(target->ok());
        RenderSystem::SetDevice(target->device());
        RenderSystem::SetOverlaySource(nullptr);
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag("MainCamera");
        camera = c->AddComponent<Camera>();
        camera->backgroundColor = Color::Hex(0x202040);
        // 10 units of height visible at z = 0.
        c->transform()->SetPosition({0, 0, -5.f / std::tan(30.f * Mathf::Deg2Rad)});
    }
    void TearDown() override {
        // The device belongs to the target, so the render system lets go of it before
        // target.reset() destroys it. The overlay source is cleared as well, since a test may have
        // set one that captures the fixture.
        RenderSystem::SetDevice(nullptr);
        RenderSystem::SetOverlaySource(nullptr);
        Engine::Reset();
        target.reset();
    }
    void Draw() { RenderSystem::RenderFrame(); }
    // The pixel at a world point on z = 0 (RGBA).
    uint32_t PixelAt(Vector2 world) const {
        // Screen points count y from the bottom and PixelRGBA rows from the top, hence the flip.
        Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return target->PixelRGBA(static_cast<int>(s.x), H - 1 - static_cast<int>(s.y));
    }
    // Red is the highest byte and alpha the lowest, so the background reads as 0x202040FF when
    // opaque.
    static int R(uint32_t p) { return static_cast<int>(p >> 24); }
    static int G(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
    static int B(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }

    std::unique_ptr<OffscreenTarget> target;
    Camera* camera = nullptr;
};
