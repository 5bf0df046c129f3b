// The sheet of every type of the shipped UI theme, drawn offscreen at two
// phone sizes (test-data/ThemeSheet_<w>x<h>.png): every card on screen,
// every swatch drawn in its type's fill.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiThemeSheet.h"
#include "game/config/UiThemeFile.h"

namespace {

TEST(ThemeSheetTest, EveryTypeOfTheShippedThemeIsDrawnOnScreenAtPhoneSizes) {
    // Loading the shipped theme replaces the global one, so its types are copied here and assigned
    // back at the end.
    const std::vector<UiTheme::Type> saved = UiTheme::Global().types();
    std::string error;
    ASSERT_TRUE(UiThemeFile::LoadShipped(error)) << error;
    // Both targets alive at once: a software renderer made again at the same
    // address can reuse a blit cache of the one before it.
    OffscreenTarget small(540, 960), large(1080, 2400);
    for (OffscreenTarget* at : {&small, &large}) {
        OffscreenTarget& target = *at;
        ASSERT_TRUE(target.ok());
        const int w = target.width(), h = target.height();
        // The order counts: the reset drops the previous size's canvas, and the screen takes the
        // target's size before the sheet is built, so that screen rects can be read as pixels of
        // the target.
        Engine::Reset();
        UI::Install();
        Screen::SetSize(w, h);
        Canvas* canvas = UIBuilder::Canvas("Theme", 0);
        UiThemeSheet::Build(canvas->transform(), UiTheme::Global(),
                            {.sprites = {{"StarOn", "star"}, {"StarOff", "star"}}});
        ConnectPresentation();
        // The device is attached for a single step and taken off again, so the renderer holds no
        // target once the picture is made.
        RenderSystem::SetDevice(target.device());
        Engine::StepHeadless();
        RenderSystem::SetDevice(nullptr);
        std::filesystem::create_directories(CUPFALL_TEST_OUTPUT);
        // The picture is for looking at. The test compares it with nothing and reads its pixels
        // from the target.
        EXPECT_TRUE(target.SavePNG(std::string(CUPFALL_TEST_OUTPUT) + "/ThemeSheet_" + std::to_string(w) + "x" + std::to_string(h) + ".png"));

        const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
        // A pixel at the left edge, halfway down, stands for the background, so the sheet must
        // leave that spot empty.
        const uint32_t background = target.PixelRGBA(2, h / 2);
        for (const UiTheme::Type& type : UiTheme::Global().types()) {
            Transform* card = canvas->transform()->Find("ThemeSheet/" + type.name);
            ASSERT_NE(card, nullptr) << type.name;
            for (const char* part : {"Swatch", "Sample", "Caption"}) {
                Transform* t = card->Find(part);
                // A type need not have all three parts, but it must have its card.
                if (!t) continue;
                Rect r;
                ASSERT_TRUE(t->gameObject()->GetComponent<RectTransform>()->GetScreenRect(r));
                EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= screen.width && r.yMax() <= screen.height)
                    << type.name << "/" << part << " at " << w << "x" << h;
                if (std::string(part) == "Swatch") {
                    // Screen rects count y from the bottom and pixel rows from the top: a centre
                    // at y 100 on a 960 high target is read in row 859.
                    const int x = static_cast<int>(r.center().x), y = h - 1 - static_cast<int>(r.center().y);
                    EXPECT_NE(target.PixelRGBA(x, y), background) << type.name << " at " << w << "x" << h;
                }
            }
        }
    }
    Engine::Reset();
    UiTheme::Global().Assign(saved);
}

// Confetti, coins and stars over a paused game, drawn with the canvas
// (test-data/UiParticles.png).
TEST(ThemeSheetTest, BurstsAreDrawnOverAPausedScreen) {
    OffscreenTarget target(540, 960);
    ASSERT_TRUE(target.ok());
    Engine::Reset();
    UI::Install();
    Screen::SetSize(540, 960);
    Canvas* canvas = UIBuilder::Canvas("WinView", 0);
    // A plain ground of one known colour over the whole screen, which litIn below tells the
    // particles from.
    UIBuilder::Image(canvas, UIBuilder::ImageDef{.name = "Ground", .color = Color::Hex(0x181B26), .stretch = true});
    auto* fx = UIBuilder::Element(canvas->transform(), "Effects")->gameObject()->AddComponent<UiParticles>();
    fx->rectTransform()->Stretch();
    // A fixed seed makes the bursts repeat, so the pixel counts below do not change from run to
    // run.
    fx->SetSeed(3);
    // With game time stopped, the particles can only spread if they move on unscaled time.
    Time::SetTimeScale(0.f);
    Engine::StepHeadless();
    fx->Burst(UiBurstKind::Confetti, 120, {0, -500});
    fx->Burst(UiBurstKind::Coins, 16, {-250, -700});
    fx->Burst(UiBurstKind::Stars, 14, {250, 300});
    // These frames run with no device, letting the pieces spread before the one step that is
    // drawn.
    Engine::RunHeadless(20);
    ConnectPresentation();
    RenderSystem::SetDevice(target.device());
    Engine::StepHeadless();
    RenderSystem::SetDevice(nullptr);
    Time::SetTimeScale(1.f);
    std::filesystem::create_directories(CUPFALL_TEST_OUTPUT);
    EXPECT_TRUE(target.SavePNG(std::string(CUPFALL_TEST_OUTPUT) + "/UiParticles.png"));
    // Every kind shows: confetti in each of its colours, gold coins and stars.
    for (const Color& c : UiBurst::Preset(UiBurstKind::Confetti).colors) {
        // Packs the colour as the target gives it, red in the top byte and opaque alpha in the
        // lowest. Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128. The match is exact,
        // so blended edge pixels do not count.
        const uint32_t want = (static_cast<uint32_t>(c.r * 255.f + 0.5f) << 24) | (static_cast<uint32_t>(c.g * 255.f + 0.5f) << 16) |
                              (static_cast<uint32_t>(c.b * 255.f + 0.5f) << 8) | 0xFFu;
        int n = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) n += target.PixelRGBA(x, y) == want;
        EXPECT_GT(n, 20) << std::hex << want;
    }
    // Counts the pixels that differ from the ground in a box whose far edges are left out. The
    // shift drops alpha, so only red, green and blue are compared. Rows run from the top.
    auto litIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += (target.PixelRGBA(x, y) >> 8) != 0x181B26u;
        return n;
    };
    // At half a pixel per canvas unit the coins start near x 145, row 830, and the stars near x
    // 395, row 330, each well inside its box.
    EXPECT_GT(litIn(0, 600, 270, 960), 2000) << "coins, low on the left";
    EXPECT_GT(litIn(270, 0, 540, 480), 2000) << "stars, high on the right";
    Engine::Reset();
}

}  // namespace
