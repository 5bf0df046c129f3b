// The balls as the player sees them, read off offscreen pictures of a level
// in play: at every moment that matters (a stream through a gate, balls
// landing in a cup and resting in the final bucket, the frames after the
// bucket bursts) every ball is drawn round and at its size, its trail is no
// longer than asked, no ball shows outside the side walls, and none lies
// over the bucket's count and stars. A failing moment keeps its pictures
// (the frame, and the balls alone) under the build's test-data folder.
#include "tests/game/ui/GameView.h"

#include <map>
#include <set>

#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/gameplay/obstacles/ObstacleMaterials.h"
#include "game/level/ThemeCatalogue.h"
#include "game/level/ThemeManager.h"
#include "game/shop/ShopCatalogue.h"

namespace {
using namespace game_view;

// Levels that play quickly: one line of small multipliers a step, and a
// first star goal the pour reaches.
void QuickLevels(nlohmann::json& record) {
    record["MultiplicatorList"] = {2, 3};
    record["MysteryMultiplicatorList"] = {2, 3};
    record["NbrLine"] = {{"Min", 1}, {"Max", 1}};
}

// Screen pixels (x from the left, y from the top) of a world point.
Vector2 PixelOf(const Vector3& world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, static_cast<float>(kHeight) - 1.f - s.y};
}

// A picture of some renderers alone on black, with no UI over them.
struct Mask {
    std::vector<uint8_t> on;  // kWidth * kHeight
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < kWidth && y < kHeight && on[static_cast<size_t>(y * kWidth + x)]; }
};

Mask DrawAlone(const std::vector<Renderer*>& keep, const std::string& saveAs = "") {
    std::set<Renderer*> kept(keep.begin(), keep.end());
    std::vector<Renderer*> hidden;
    for (Renderer* r : std::vector<Renderer*>(Renderer::Active()))
        if (!kept.count(r)) hidden.push_back(r);
    for (Renderer* r : hidden) r->SetEnabled(false);
    Camera* cam = Camera::main();
    const Color background = cam->backgroundColor;
    cam->backgroundColor = Color::black();
    static const DrawList kNothing;
    RenderSystem::SetOverlaySource([]() -> const DrawList* { return &kNothing; });
    RenderSystem::SetDevice(Target().device());
    RenderSystem::RenderFrame();
    RenderSystem::SetDevice(nullptr);
    RenderSystem::SetOverlaySource([]() -> const DrawList* { return &UI::FrameDrawList(); });
    cam->backgroundColor = background;
    for (Renderer* r : hidden) r->SetEnabled(true);
    if (!saveAs.empty()) Target().SavePNG(std::string(CUPFALL_TEST_OUTPUT) + "/" + saveAs + ".png");
    Mask m;
    m.on.resize(static_cast<size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint32_t p = Target().PixelRGBA(x, y);
            int hi = std::max({static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)});
            // A shadow on black stays under this; the darkest side of a ball does not.
            m.on[static_cast<size_t>(y * kWidth + x)] = hi > 14;
        }
    return m;
}

// The frame as the player sees it (UI included), drawn again now with
// `hide` left out.
std::vector<uint32_t> Redraw(const std::vector<Renderer*>& hide) {
    for (Renderer* r : hide) r->SetEnabled(false);
    RenderSystem::SetDevice(Target().device());
    RenderSystem::RenderFrame();
    RenderSystem::SetDevice(nullptr);
    for (Renderer* r : hide) r->SetEnabled(true);
    std::vector<uint32_t> px(static_cast<size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) px[static_cast<size_t>(y * kWidth + x)] = Target().PixelRGBA(x, y);
    return px;
}

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
};

// The balls worth reading: on screen, in the world, not mid-teleport.
std::vector<Ball*> BallsOnScreen(LevelHarness& h, size_t most) {
    std::vector<Ball*> out;
    for (Ball* b : h.Balls()->Balls) {
        if (!b->gameObject()->activeInHierarchy() || b->IsReleasing() || !b->m_MeshRenderer) continue;
        Vector2 p = PixelOf(b->transform()->position());
        if (p.x < 20 || p.y < 20 || p.x > kWidth - 20 || p.y > kHeight - 20) continue;
        out.push_back(b);
        if (out.size() >= most) break;
    }
    return out;
}

float DiameterPixels(Ball* b) {
    const Vector3 c = b->transform()->position();
    const float r = b->transform()->lossyScale().x * 0.5f;
    return 2.f * std::fabs(PixelOf(c + Vector3(r, 0.f, 0.f)).x - PixelOf(c).x);
}

struct Moment {
    const char* name;
    // Runs the level to the moment; false when it never came.
    std::function<bool(LevelHarness&)> reach;
    bool ballsToRead;      // whether balls are on screen to be read
    bool textMustBeClear;  // whether no ball may lie over the bucket's count and stars
};

// Every ball drawn alone: its footprint round and at its size; with its
// trail: no longer than asked. Returns the failures.
std::vector<std::string> ReadBalls(LevelHarness& h, int& read) {
    std::vector<std::string> faults;
    const float asked = GameplayTemplates::Ball.TrailLength;
    for (Ball* b : BallsOnScreen(h, 40)) {
        const Vector2 c = PixelOf(b->transform()->position());
        const float d = DiameterPixels(b);
        if (d < 6.f) continue;
        auto footprint = [&](const Mask& m, int reach) {
            Box box;
            for (int y = static_cast<int>(c.y) - reach; y <= static_cast<int>(c.y) + reach; ++y)
                for (int x = static_cast<int>(c.x) - reach; x <= static_cast<int>(c.x) + reach; ++x)
                    if (m.At(x, y)) {
                        box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
                        box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
                    }
            return box;
        };
        Box body = footprint(DrawAlone({b->m_MeshRenderer}), static_cast<int>(d) + 4);
        ++read;
        const float w = static_cast<float>(body.w()), hgt = static_cast<float>(body.h());
        const float slack = std::max(0.15f * d, 1.5f);
        if (body.empty() || std::fabs(w - hgt) > slack || std::fabs(w - d) > slack || std::fabs(hgt - d) > slack) {
            faults.push_back("a ball at " + std::to_string(static_cast<int>(c.x)) + "," + std::to_string(static_cast<int>(c.y)) +
                             " is drawn " + std::to_string(body.w()) + "x" + std::to_string(body.h()) + " px for " +
                             std::to_string(static_cast<int>(d)) + " px");
            continue;
        }
        // With its trail: nothing further from the centre than the trail asked for.
        std::vector<Renderer*> withTrail{b->m_MeshRenderer};
        for (TrailRenderer* t : b->m_TrailRenderers)
            if (t && t->enabled()) withTrail.push_back(t);
        const float longest = std::max(0.5f * d, asked * d) + 3.f;
        Mask m = DrawAlone(withTrail);
        const int reach = static_cast<int>(longest * 2.f);
        float far = 0.f;
        for (int y = static_cast<int>(c.y) - reach; y <= static_cast<int>(c.y) + reach; ++y)
            for (int x = static_cast<int>(c.x) - reach; x <= static_cast<int>(c.x) + reach; ++x)
                if (m.At(x, y)) far = std::max(far, (Vector2(static_cast<float>(x), static_cast<float>(y)) - c).magnitude());
        if (far > longest)
            faults.push_back("a ball's trail at " + std::to_string(static_cast<int>(c.x)) + "," +
                             std::to_string(static_cast<int>(c.y)) + " reaches " + std::to_string(static_cast<int>(far)) +
                             " px from it, more than " + std::to_string(static_cast<int>(longest)));
    }
    return faults;
}

// The screen rectangle of a world canvas (its root's corners).
Box ScreenBox(GameObject* canvas) {
    Box box;
    if (!canvas || !canvas->activeInHierarchy()) return box;
    auto* rect = canvas->GetComponent<RectTransform>();
    if (!rect) return box;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    for (const Vector3& w : corners) {
        Vector2 p = PixelOf(w);
        box.x0 = std::min(box.x0, static_cast<int>(p.x)), box.x1 = std::max(box.x1, static_cast<int>(p.x));
        box.y0 = std::min(box.y0, static_cast<int>(p.y)), box.y1 = std::max(box.y1, static_cast<int>(p.y));
    }
    return box;
}

TEST(BallPicturesTest, BallsAreRoundShortTrailedInsideTheWallsAndOffTheScore) {
    LevelHarness h;
    std::unique_ptr<CatalogueCopy> levels;
    ASSERT_TRUE(Boot(h, 11, [&] { levels = std::make_unique<CatalogueCopy>(h.DataDir(), QuickLevels); }));
    ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
    std::filesystem::create_directories(CUPFALL_TEST_OUTPUT);

    int poured = 0;
    // One pour a step, aimed at a gate, as soon as the step gives control.
    auto play = [&](const std::function<bool()>& until, float seconds) {
        const int frames = static_cast<int>(seconds / LevelHarness::kStep);
        for (int f = 0; f < frames; ++f) {
            if (until()) return true;
            GameManager* game = h.Game();
            if (h.Playing() && game->m_CurrentStep > poured && h.Player()->m_CanMove) {
                poured = game->m_CurrentStep;
                h.PourAt(AimX(h));
            }
            LevelHarness::Frames(1);
        }
        return until();
    };
    float burstAt = -1.f;
    auto afterBurst = [&](float seconds) {
        return [&, seconds](LevelHarness&) {
            if (burstAt < 0.f) {
                // The third star bursts the bucket; a level short of it is
                // given it while the last pour still streams in.
                if (!play([&] {
                        return h.Final()->m_IsExplosed || !h.Playing() ||
                               (h.Final()->m_BallInsideList.size() >= 20 && h.BallsInPlay() >= 40);
                    }, 120.f))
                    return false;
                if (!h.Final()->m_IsExplosed) h.Final()->AffichageStarCompleted(3);
                burstAt = Time::time();
            }
            return play([&] { return Time::time() >= burstAt + seconds; }, seconds + 1.f);
        };
    };
    const Moment moments[] = {
        {"mid-pour-through-a-gate",
         [&](LevelHarness&) {
             if (!h.PlayAndPourAt(AimX(h))) return false;
             return play([&] { return h.BallsInPlay() >= 14; }, 8.f);
         },
         true, false},
        {"balls-landing-in-a-cup",
         [&](LevelHarness&) {
             return play([&] {
                 BallBucket* next = h.Game()->m_ReceivingBallBucket;
                 return next && next->NbBallInside >= 5 && h.BallsInPlay() >= 5;
             }, 30.f);
         },
         true, false},
        {"balls-in-the-final-bucket",
         [&](LevelHarness&) { return play([&] { return h.Final()->m_BallInsideList.size() >= 12; }, 120.f); }, true, false},
        {"a-moment-after-the-burst", afterBurst(0.1f), false, true},
        {"a-second-after-the-burst", afterBurst(1.2f), false, true},
        {"three-seconds-after-the-burst", afterBurst(3.f), false, true},
    };

    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        ASSERT_TRUE(moment.reach(h)) << "the level never came to " << moment.name;
        const std::string frame = std::string("balls-") + moment.name;
        Picture(frame);
        std::vector<std::string> faults;
        int read = 0;
        for (const std::string& f : ReadBalls(h, read)) faults.push_back(f);

        // The balls together, trails included: nothing beyond the side walls.
        std::vector<Renderer*> balls;
        for (Ball* b : h.Balls()->Balls) {
            if (!b->gameObject()->activeInHierarchy()) continue;
            for (Renderer* r : b->m_Renderers) balls.push_back(r);
            for (TrailRenderer* t : b->m_TrailRenderers)
                if (t && t->enabled()) balls.push_back(t);
        }
        Mask all = DrawAlone(balls);
        const float half = h.Level()->WidthLevel() * 0.5f;
        const float left = PixelOf(Vector3(-half, 0.f, 0.f)).x, right = PixelOf(Vector3(half, 0.f, 0.f)).x;
        int outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (all.At(x, y) && (x < left || x > right)) ++outside;
        if (outside > 0) faults.push_back(std::to_string(outside) + " ball pixels outside the side walls");

        // Once the bucket has burst, what it let go is on its way out of the
        // picture: no ball rests on a ledge no longer drawn.
        if (moment.textMustBeClear)
            for (Ball* b : BallsOnScreen(h, 1000))
                if (b->Velocity().magnitude() < 0.5f && !b->m_IsInside)
                    faults.push_back("a ball rests at " + std::to_string(b->transform()->position().x) + ", " +
                                     std::to_string(b->transform()->position().y) + " after the burst");

        // The bucket's count and stars read over whatever the balls do: every
        // pixel of their letters and stars is the same with the balls as
        // without them.
        {
            const std::vector<uint32_t> with = Redraw({}), without = Redraw(balls);
            for (GameObject* label : {h.Final()->m_TextNbrBalls, h.Final()->m_GroupStars}) {
                Box box = ScreenBox(label);
                int covered = 0, inked = 0;
                for (int y = std::max(box.y0, 0); y <= std::min(box.y1, kHeight - 1); ++y)
                    for (int x = std::max(box.x0, 0); x <= std::min(box.x1, kWidth - 1); ++x) {
                        const size_t i = static_cast<size_t>(y * kWidth + x);
                        const uint32_t p = without[i];
                        const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF), b = static_cast<int>((p >> 8) & 0xFF);
                        // Letters are white in a black outline; lit stars are gold.
                        const bool ink = std::min({r, g, b}) > 235 || (r > 220 && g > 170 && b < 100);
                        const uint32_t q = with[i];
                        const int d = std::max({std::abs(r - static_cast<int>(q >> 24)), std::abs(g - static_cast<int>((q >> 16) & 0xFF)),
                                                std::abs(b - static_cast<int>((q >> 8) & 0xFF))});
                        inked += ink ? 1 : 0;
                        if (ink && d > 40) ++covered;  // the stars are drawn at 90 % opacity
                    }
                if (!box.empty() && box.y1 > 0 && box.y0 < kHeight && inked < 20 && label == h.Final()->m_TextNbrBalls)
                    faults.push_back("the bucket's count is not seen");
                if (covered > 0) faults.push_back(std::to_string(covered) + " pixels of " + label->name() + " covered by balls");
            }
        }

        if (moment.ballsToRead && read == 0) faults.push_back("no ball to read");
        // A failing moment keeps its pictures for a developer to look at.
        if (!faults.empty() || std::getenv("CUPFALL_KEEP_PICTURES"))
            DrawAlone(balls, frame + "-alone");
        else
            std::filesystem::remove(std::string(CUPFALL_TEST_OUTPUT) + "/" + frame + ".png");
        for (const std::string& f : faults) ADD_FAILURE() << f;
    }
}

}  // namespace

namespace {
// Pins are the only round pieces of a level: on every theme they are drawn
// flat with a dark rim (a ball is a lit sphere) and in a colour no ball a
// player starts with wears.
TEST(BallPicturesTest, PinsNeverPassForBalls) {
    const ThemeCatalogue* catalogue = ThemeCatalogue::Shared();
    ASSERT_NE(catalogue, nullptr) << ThemeCatalogue::LastError();
    std::string error;
    if (!ShopCatalogue::Current()) {
        ASSERT_TRUE(ShopCatalogue::Load(Assets::Path("skins.json"), error)) << error;
    }
    std::vector<Color> balls = {GameplayTemplates::BallMaterial()->color(), GameplayTemplates::CoinBallMaterial()->color()};
    for (const auto& item : ShopCatalogue::Current()->Skins)
        if (item->UnlockedByDefault && item->ItemType == ItemType::Ball) balls.push_back(item->Look.Primary);
    auto distance = [](const Color& a, const Color& b) {
        return 255.f * std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
    };
    for (const ThemeData& theme : catalogue->m_Themes) {
        ThemeManager::PaintSharedMaterials(theme);
        for (const Color& ball : balls)
            EXPECT_GT(distance(ObstacleMaterials::Pin()->color(), ball), 60.f) << theme.name << ": pins in a ball's colour";
    }
    ObstacleMaterials::ResetColors();

    // Drawn side by side: a ball is shaded across its face, a pin's cap is
    // flat inside a dark rim.
    LevelHarness::Clean();
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition(Vector3(0.f, 0.f, -10.f));
    camera->AddComponent<Camera>()->backgroundColor = Color::black();
    std::vector<ShapeRenderer*> shapes;
    for (auto [shape, x] : {std::pair{Shape::Ball, -2.f}, std::pair{Shape::Pin, 2.f}}) {
        GameObject* g = GameObject::Create(shape == Shape::Ball ? "Ball" : "Pin");
        g->transform()->SetPosition(Vector3(x, 0.f, 0.f));
        g->transform()->SetLocalScale(Vector3(2.f, 2.f, 2.f));
        auto* r = g->AddComponent<ShapeRenderer>(shape);
        r->color = Color::Hex(0x4CC9F0);
        r->castShadows = false;
        shapes.push_back(r);
    }
    Picture("pin-and-ball");
    auto brightness = [](Pixel p) { return p.r + p.g + p.b; };
    auto at = [&](float x, float dx, float dy) { return brightness(At(Vector3(x + dx, dy, 0.f))); };
    EXPECT_GT(std::abs(at(-2.f, -0.3f, -0.2f) - at(-2.f, 0.3f, -0.2f)), 30) << "the ball is shaded";
    EXPECT_LT(std::abs(at(2.f, -0.3f, -0.2f) - at(2.f, 0.3f, -0.2f)), 8) << "the pin's cap is flat";
    EXPECT_LT(at(2.f, 0.87f, 0.f) * 10, at(2.f, 0.3f, -0.2f) * 7) << "the pin's rim is darker than its cap";
    LevelHarness::Clean();
}
}  // namespace
