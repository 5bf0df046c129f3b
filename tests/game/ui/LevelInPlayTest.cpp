// A level in play as the player sees it, drawn offscreen on a phone-shaped
// screen: the gates show their colour and their numbers, the cups their
// outline and count, the balls stand out from the background; and every
// theme keeps gates, numbers and balls readable.
#include <memory>

#include "tests/game/ui/GameView.h"

#include "engine/ui/Text.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/gameplay/obstacles/ObstacleMaterials.h"
#include "game/gameplay/obstacles/Substractor.h"
#include "game/level/LevelTemplates.h"
#include "game/level/ThemeCatalogue.h"
#include "game/level/ThemeManager.h"
#include "game/shop/ShopCatalogue.h"

namespace {
using namespace game_view;

bool Greenish(Pixel p) { return p.g > p.r + 30 && p.g > p.b + 10; }
bool Reddish(Pixel p) { return p.r > p.g + 50 && p.r > p.b + 40; }
bool Bright(Pixel p) { return std::max({p.r, p.g, p.b}) > 150; }
bool White(Pixel p) { return p.r > 215 && p.g > 215 && p.b > 215; }

// Near-white pixels in a box of `half` pixels around a world point.
int WhiteAround(const Vector3& world, int halfW, int halfH) {
    int n = 0;
    for (int dx = -halfW; dx <= halfW; dx += 2)
        for (int dy = -halfH; dy <= halfH; dy += 2)
            n += White(At(world, Vector2(static_cast<float>(dx), static_cast<float>(dy)))) ? 1 : 0;
    return n;
}

TEST(LevelInPlayTest, GatesNumbersCupsAndBallsAllShow) {
    LevelHarness h;
    // Every column boundary walled, so the first line shows several gates.
    std::unique_ptr<CatalogueCopy> levels;
    ASSERT_TRUE(Boot(h, 3, [&] {
        levels = std::make_unique<CatalogueCopy>(h.DataDir(), [](nlohmann::json& r) {
            r["RatioVerticalWall"] = 1.0;
            r["NbrColumn"] = {{"Min", 3}, {"Max", 3}};
        });
    }));
    ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
    ASSERT_TRUE(h.PlayAndPourAt(AimX(h)));
    // The stream has reached the gates; the first copies fall below them.
    ASSERT_TRUE(h.RunUntil([&] { return h.BallsInPlay() >= 12; }, 6.f));
    h.RunSeconds(0.3f);
    Picture("level-in-play");

    // Gates: their colour beside the number, their number in white on it.
    int gatesSeen = 0;
    for (Obstacle* gate : FindObjectsOfType<Obstacle>()) {
        auto* mult = dynamic_cast<Multiplicator*>(gate);
        auto* sub = dynamic_cast<Substractor*>(gate);
        if (!mult && !sub) continue;
        const Vector3 c = gate->transform()->position();
        if (!OnScreen(c) || gate->Size().x < 2.5f) continue;
        ++gatesSeen;
        const Vector3 side = c + Vector3(-gate->Size().x * 0.35f, 0.f, 0.f);
        EXPECT_TRUE(mult ? Greenish(At(side)) : Reddish(At(side)))
            << (mult ? "multiplier" : "subtractor") << " at " << c.x << ", " << c.y;
        EXPECT_GT(WhiteAround(c, 24, 12), 12) << "the number of the gate at " << c.x << ", " << c.y;
    }
    EXPECT_GE(gatesSeen, 2);

    // Balls: bright on the dark background.
    int balls = 0, bright = 0;
    for (Ball* b : h.Balls()->Balls) {
        const Vector3 p = b->transform()->position();
        if (!OnScreen(p) || b->m_IsInside) continue;
        ++balls;
        bright += Bright(At(p)) ? 1 : 0;
    }
    ASSERT_GE(balls, 8);
    EXPECT_GE(bright * 10, balls * 7) << bright << " of " << balls << " balls stand out";

    // The held cup: its outline and its count.
    BallBucket* held = h.HeldCup();
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(held->m_TextNbrBalls && held->m_TextNbrBalls->activeInHierarchy());
    EXPECT_GT(WhiteAround(held->m_TextNbrBalls->transform()->position(), 16, 14), 6) << "the held cup's count";
    BallBucket* next = h.Game()->m_ReceivingBallBucket;
    ASSERT_NE(next, nullptr);
    const Vector3 rim = next->transform()->position() + Vector3(1.5f, -1.5f, 0.f);  // its right wall
    int outline = 0;
    for (int dx = -3; dx <= 3; ++dx) outline += Bright(At(rim, Vector2(static_cast<float>(dx), 0.f))) ? 1 : 0;
    EXPECT_GT(outline, 0) << "the receiving cup's wall";
}

TEST(LevelInPlayTest, EveryThemeKeepsGatesNumbersAndBallsReadable) {
    const ThemeCatalogue* catalogue = ThemeCatalogue::Shared();
    ASSERT_NE(catalogue, nullptr) << ThemeCatalogue::LastError();
    std::string error;
    if (!ShopCatalogue::Current()) {
        ASSERT_TRUE(ShopCatalogue::Load(Assets::Path("skins.json"), error)) << error;
    }
    std::vector<Color> balls = {GameplayTemplates::BallMaterial()->color(), GameplayTemplates::CoinBallMaterial()->color()};
    // The ball skin a new player wears.
    for (const auto& item : ShopCatalogue::Current()->Skins)
        if (item->UnlockedByDefault && item->ItemType == ItemType::Ball) balls.push_back(item->Look.Primary);

    for (const ThemeData& theme : catalogue->m_Themes) {
        ThemeManager::PaintSharedMaterials(theme);
        // The play field's backdrop: the panel, and the decoration on it.
        const Color fond = theme.DecorFondMaterial->color();
        const Color decor = theme.m_ColorDecorLevel;
        const Color shade(decor.r * 0.5f, decor.g * 0.5f, decor.b * 0.5f);
        for (const Color& back : {fond, decor, shade}) {
            const std::pair<const char*, MaterialPtr> kinds[] = {
                {"multiplier", ObstacleMaterials::Multiplicator()}, {"subtractor", ObstacleMaterials::Substractor()},
                {"mystery", ObstacleMaterials::Mystery()},          {"bumper", ObstacleMaterials::Bumper()},
                {"teleporter", ObstacleMaterials::Teleporter()},    {"breakable wall", ObstacleMaterials::BreakableWall()},
                {"blade", ObstacleMaterials::SpinningBlade()},      {"pin", ObstacleMaterials::Pin()},
                {"wall", LevelTemplates::WallMaterial()}};
            for (const auto& [what, material] : kinds)
                EXPECT_GE(Contrast(material->color(), back), 1.6f) << theme.name << ": the " << what;
            for (const Color& ball : balls) EXPECT_GE(Contrast(ball, back), 4.5f) << theme.name << ": a ball";
        }
        // The wall material is the final bucket's and the walls'.
        EXPECT_GE(Contrast(LevelTemplates::WallMaterial()->color(), fond), 2.5f) << theme.name << ": the walls";
    }
    // Numbers are outlined: they read on any gate colour.
    EXPECT_GE(Contrast(ObstacleMaterials::NumberColor, ObstacleMaterials::NumberOutline), 10.f);
    ObstacleMaterials::ResetColors();
}

}  // namespace
