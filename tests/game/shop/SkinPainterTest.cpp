/*
 * Checks skin pictures by reading pixels and the two contact sheets by counting sprites. Skins are
 * turned into sprites or drawings by SkinPainter, rasterised at a small size, then sampled at
 * chosen points or compared pair by pair. The sheet tests build a canvas, collect the sprite names
 * of the images under it, and then render it offscreen to PNG files. The loaded catalogue, the
 * screen size and the render device are shared by the whole process, so the sheet fixture resets
 * the engine, the device and the screen size after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/FlagSet.h"
#include "engine/render/IconSet.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "engine/ui/IconSheet.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/config/Assets.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/SkinPainter.h"

namespace {
// The shipped catalogue: every skin the game sells must be told apart.
std::shared_ptr<const ShopCatalogue::Data> Shipped() {
    // A failed load is reported here but cannot stop the caller, so callers assert on the returned
    // pointer before using it.
    std::string error;
    EXPECT_TRUE(ShopCatalogue::Load(Assets::Path("skins.json"), error)) << error;
    return ShopCatalogue::Current();
}

// Samples one pixel, with u from the left and v from the bottom, while the raster's rows run from
// the top. At 100 by 100, u 0.72 and v 0.5 give x 72 and y 50, which is byte (50 * 100 + 72) * 4 =
// 20288. Keep u below 1 and v above 0: u 1 or v 0 lands one past the edge.
Color ColourAt(const VectorDrawing::Raster& r, float u, float v) {
    int x = static_cast<int>(u * static_cast<float>(r.width)), y = static_cast<int>((1.f - v) * static_cast<float>(r.height));
    const uint8_t* p = r.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(r.width) + static_cast<size_t>(x)) * 4;
    return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
}
// Sums three channels, so it runs from 0 to 3. Alpha is left out and has to be checked separately.
float Distance(const Color& a, const Color& b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// Mean per-pixel difference of two rasters of one size over colour and coverage, 0..1.
double Difference(const VectorDrawing::Raster& a, const VectorDrawing::Raster& b) {
    double sum = 0;
    // The loop runs over a's bytes and reads b at the same offsets, so b must be at least as
    // large.
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        float aa = a.rgba[i + 3] / 255.f, ba = b.rgba[i + 3] / 255.f;
        // Colour is weighted by its alpha, so whatever colour a clear pixel holds does not count.
        // Opaque white against clear gives 3/4 from colour and 1/4 from coverage, together 1;
        // opaque black against clear gives only 1/4.
        for (int k = 0; k < 3; ++k) sum += std::fabs(a.rgba[i + k] / 255.f * aa - b.rgba[i + k] / 255.f * ba) / 4.0;
        sum += std::fabs(aa - ba) / 4.0;
    }
    return sum / static_cast<double>(a.rgba.size() / 4);
}
}  // namespace

TEST(SkinPainterTest, EveryShippedSkinIsDrawnAndNoTwoLookAlike) {
    auto data = Shipped();
    ASSERT_TRUE(data);
    std::vector<std::pair<std::string, VectorDrawing::Raster>> rasters;
    for (const auto& skin : data->Skins) {
        std::string sprite = SkinPainter::SpriteFor(*skin);
        EXPECT_EQ(sprite, "skin_" + skin->ID);
        EXPECT_EQ(Sprites::Size(sprite), Vector2(128, 128));
        rasters.emplace_back(skin->ID, Sprites::Pixels(sprite, {48, 48}));
        // Fatal, because the pairwise comparison below relies on rasters of one size.
        ASSERT_EQ(rasters.back().second.width, 48);
    }
    // At 48 px, the size of a shop tile's picture on a phone.
    for (size_t i = 0; i < rasters.size(); ++i)
        for (size_t j = i + 1; j < rasters.size(); ++j)
            EXPECT_GT(Difference(rasters[i].second, rasters[j].second), 0.03) << rasters[i].first << " and " << rasters[j].first;
}

TEST(SkinPainterTest, ShapesAndPatternsShowTheirColoursWhereTheLookPutsThem) {
    // The two colours are about 1.58 apart by Distance, so a sample within 0.25 of one cannot also
    // pass for the other.
    const Color a = Color::Hex(0xE63946), b = Color::Hex(0x1D77D1);
    struct Sample {
        SkinShape shape;
        SkinPattern pattern;
        float u, v;
        bool primary;  // else secondary
    };
    // Points that share a shape and a pattern come in pairs, one for each colour, so a pattern
    // drawn flat or with its colours swapped fails. For Split, u 0.3 must be primary and u 0.7
    // secondary at the same height.
    const Sample samples[] = {
        {SkinShape::Circle, SkinPattern::Split, 0.3f, 0.4f, true},   {SkinShape::Circle, SkinPattern::Split, 0.7f, 0.4f, false},
        {SkinShape::Circle, SkinPattern::Ring, 0.5f, 0.5f, true},    {SkinShape::Circle, SkinPattern::Ring, 0.72f, 0.5f, false},
        {SkinShape::Circle, SkinPattern::Gradient, 0.62f, 0.16f, false}, {SkinShape::Circle, SkinPattern::Gradient, 0.62f, 0.84f, true},
        {SkinShape::Robot, SkinPattern::Checker, 0.7f, 0.3f, true},  {SkinShape::Robot, SkinPattern::Checker, 0.5f, 0.3f, false},
        {SkinShape::Hand, SkinPattern::Solid, 0.5f, 0.3f, true},     {SkinShape::Paw, SkinPattern::Solid, 0.5f, 0.34f, true},
    };
    for (const Sample& s : samples) {
        SkinLook look{s.shape, s.pattern, a, b};
        Color got = ColourAt(SkinPainter::Draw(look).Rasterize(100, 100), s.u, s.v);
        const Color& want = s.primary ? a : b;
        EXPECT_LT(Distance(got, want), 0.25f) << SkinLook::ShapeName(s.shape) << " " << SkinLook::PatternName(s.pattern) << " at " << s.u << "," << s.v;
        // Distance ignores alpha, so this shows the point lies fully inside the shape.
        EXPECT_GT(got.a, 0.99f);
    }
    // Outside the shape is clear: the skin sits on any tile.
    auto paw = SkinPainter::Draw({SkinShape::Paw, SkinPattern::Solid, a, b}).Rasterize(100, 100);
    EXPECT_EQ(paw.Alpha(50, 38), 0);  // between the pad and the toes
}

TEST(SkinPainterTest, ASkinWhoseLookChangesGetsItsNewPicture) {
    Item item;
    item.ID = "ball_test_repaint";
    // The darker red has a red value of about 0.5, so the check for more than 0.7 below passes
    // only on the primary colour.
    item.Look = {SkinShape::Circle, SkinPattern::Solid, Color::Hex(0xFF0000), Color::Hex(0x800000)};
    std::string sprite = SkinPainter::SpriteFor(item);
    std::string key = Sprites::TextureKey(sprite, {64, 64});
    EXPECT_GT(ColourAt(Sprites::Pixels(sprite, {64, 64}), 0.5f, 0.4f).r, 0.7f);
    EXPECT_EQ(SkinPainter::SpriteFor(item), sprite);
    EXPECT_EQ(Sprites::TextureKey(sprite, {64, 64}), key);  // the same look keeps its textures
    // The ID stays the same, so the sprite name does too; only the look can tell the painter that
    // the picture is out of date.
    item.Look.Primary = Color::Hex(0x00FF00);
    // Called for its effect: the name is already known, but the new look is picked up only when
    // the sprite is asked for again.
    SkinPainter::SpriteFor(item);
    Color now = ColourAt(Sprites::Pixels(sprite, {64, 64}), 0.5f, 0.4f);
    EXPECT_LT(now.r, 0.2f);
    EXPECT_GT(now.g, 0.7f);
    EXPECT_NE(Sprites::TextureKey(sprite, {64, 64}), key);  // devices upload the new look
}

// The two contact sheets, pictured at a phone's two sizes for the eye, and
// holding one picture per icon, flag and skin of each configuration.
class SheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        UI::Install();
    }
    void TearDown() override {
        // A Picture that stopped halfway must not leave the renderer drawing to a target that is
        // gone.
        RenderSystem::SetDevice(nullptr);
        Engine::Reset();
        // Picture changes the screen size for the whole process, so the size is put back for later
        // tests.
        Screen::SetSize(540, 960);
    }
    // A multiset, because the tests check how often a sprite appears and not only whether it does.
    // A missing canvas gives an empty set, so the counts fail instead of the test crashing.
    static std::multiset<std::string> SpritesUnder(const std::string& canvasName) {
        std::multiset<std::string> out;
        GameObject* root = GameObject::Find(canvasName);
        if (!root) return out;
        for (Image* img : root->GetComponentsInChildren<Image>())
            if (!img->sprite.empty()) out.insert(img->sprite);
        return out;
    }
    static void Picture(const std::string& name, int w, int h) {
        OffscreenTarget target(w, h);
        // Returns from Picture only; the calling test goes on to its next picture.
        ASSERT_TRUE(target.ok());
        // Set before the step below, so the canvas is laid out at the size of the target it is
        // drawn to.
        Screen::SetSize(w, h);
        ConnectPresentation();
        RenderSystem::SetDevice(target.device());
        Engine::StepHeadless();
        // The target is local to this function, so the renderer has to let go of its device before
        // the function returns.
        RenderSystem::SetDevice(nullptr);
        std::filesystem::create_directories(CUPFALL_TEST_OUTPUT);
        EXPECT_TRUE(target.SavePNG(std::string(CUPFALL_TEST_OUTPUT) + "/" + name + ".png"));
    }
};

TEST_F(SheetTest, TheIconSheetShowsEveryIconTwiceAndEveryFlag) {
    // Fatal, since without the sheet each count below would fail and bury the cause.
    ASSERT_TRUE(IconSheet::Build());
    auto sprites = SpritesUnder("IconSheet");
    for (const std::string& icon : IconSet::Names()) EXPECT_EQ(sprites.count(icon), 2u) << icon;
    for (const std::string& code : FlagSet::Codes()) EXPECT_EQ(sprites.count("flag_" + code), 1u) << code;
    Picture("IconSheet_540x960", 540, 960);
    Picture("IconSheet_1080x1920", 1080, 1920);
}

TEST_F(SheetTest, TheSkinSheetShowsEverySkinOfEachConfiguration) {
    auto data = Shipped();
    ASSERT_TRUE(data);
    ASSERT_TRUE(SkinPainter::BuildSheet());
    auto sprites = SpritesUnder("SkinSheet");
    // Counts how often each skin is listed over all configurations: one listed in two of them must
    // appear twice on the sheet, once for each.
    std::map<std::string, size_t> expected;
    for (const ShopConfiguration& config : data->Configurations)
        for (const auto* list : {&config.Balls, &config.Cups, &config.Hands})
            for (const Item* item : *list) ++expected["skin_" + item->ID];
    for (const auto& [sprite, n] : expected) EXPECT_EQ(sprites.count(sprite), n) << sprite;
    Picture("SkinSheet_540x960", 540, 960);
    Picture("SkinSheet_1080x1920", 1080, 1920);
}
