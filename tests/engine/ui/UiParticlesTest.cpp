#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/UiParticles.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

class UiParticlesTest : public UITest {
protected:
    UiParticles* Stage() {
        Canvas* canvas = UIBuilder::Canvas("WinView");
        auto* fx = UIBuilder::Element(canvas->transform(), "Effects")->gameObject()->AddComponent<UiParticles>();
        fx->rectTransform()->Stretch();
        return fx;
    }
    void TearDown() override {
        Time::SetTimeScale(1.f);
        UITest::TearDown();
    }
};

TEST_F(UiParticlesTest, BurstsPlayAndEndOnUnscaledTimeOverAPausedGame) {
    UiParticles* fx = Stage();
    Time::SetTimeScale(0.f);
    Settle();
    fx->Burst(UiBurstKind::Confetti, 40, {0, -200});
    fx->Burst(UiBurstKind::Stars, 12);
    EXPECT_EQ(fx->particleCount(), 52);
    Settle();
    const Vector2 first = UI::FrameDrawList().commands.at(0).rect.center();
    Engine::RunHeadless(30);
    EXPECT_EQ(UI::FrameDrawList().commands.size(), static_cast<size_t>(fx->particleCount()));
    EXPECT_NE(UI::FrameDrawList().commands.at(0).rect.center(), first);  // they move with the game paused
    // Stars live about a second, confetti about two: by 1.4 s only confetti is left.
    Engine::RunHeadless(54);
    EXPECT_EQ(fx->particleCount(), 40);
    Engine::RunHeadless(100);  // 3.1 s: the longest confetti life is 2.2 s + 30 %
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_TRUE(UI::FrameDrawList().commands.empty());
}

TEST_F(UiParticlesTest, ParticlesFallFadeAndKeepToTheirOwnRandomSource) {
    UiParticles* a = Stage();
    UiParticles* b = Stage();
    a->SetSeed(7);
    b->SetSeed(7);
    Random::InitState(99);
    const float expected = Random::value();
    Random::InitState(99);
    a->Burst(UiBurstKind::Coins, 20);
    b->Burst(UiBurstKind::Coins, 20);
    EXPECT_EQ(Random::value(), expected);  // the game's draws are not shifted

    Settle();
    const auto& cmds = UI::FrameDrawList().commands;
    ASSERT_EQ(cmds.size(), 40u);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(cmds[i].rect, cmds[i + 20].rect);  // same seed, same burst
    EXPECT_EQ(cmds[0].sprite, "coin");

    // A burst from another element starts on its centre.
    RectTransform* star = UIBuilder::Element(a->transform()->parent(), "Star", {100, 100});
    star->Place({0.5f, 1.f}, {200, -300}, {100, 100});
    a->Clear();
    b->Clear();
    UiBurst still = UiBurst::Preset(UiBurstKind::Stars);
    still.speed = 0.f;
    a->Burst(still, 1, a->LocalPointOf(star));
    Settle();
    const Vector2 drawn = UI::FrameDrawList().commands.back().rect.center();
    EXPECT_NEAR(drawn.x, ScreenRect(star).center().x, 0.5f);
    EXPECT_NEAR(drawn.y, ScreenRect(star).center().y, 0.5f);

    // Coins fly up, then gravity brings them down and they fade out at the end.
    a->Clear();
    UiBurst coin = UiBurst::Preset(UiBurstKind::Coins);
    coin.lifetime = 1.f;
    coin.lifetimeRandomness = 0.f;
    coin.fadeOut = 0.2f;
    a->Burst(coin, 1);
    a->Simulate(0.1f);
    Settle();
    const float high = UI::FrameDrawList().commands.at(0).rect.center().y;
    a->Simulate(0.8f);
    Settle();
    EXPECT_LT(UI::FrameDrawList().commands.at(0).rect.center().y, high);
    // 0.9 s and two frames old: a third of the way through its last fifth, spent fading.
    EXPECT_NEAR(UI::FrameDrawList().commands.at(0).color.a, 1.f - (0.9f + 2.f / 60.f - 0.8f) / 0.2f, 0.01f);
    a->Simulate(0.11f);
    EXPECT_EQ(a->particleCount(), 0);
}

}  // namespace
