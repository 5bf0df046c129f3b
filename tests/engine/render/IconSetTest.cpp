/*
 * Checks the pixels of vector icons and flags at two levels: in the rasters that Sprites::Pixels
 * returns, and after DrawListRenderer has drawn an image command on an offscreen device. Points
 * are given as fractions of the raster with v up, so one table of points serves several sizes. The
 * helpers turn those fractions into rows counted from the top. The icon and flag lists come from
 * IconSet::Names and FlagSet::Codes, so a new icon needs probes here before the tests pass again.
 * Raster sizes are compared exactly, which works because the sizes asked for are tied to the size
 * buckets.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/render/DrawListRenderer.h"
#include "engine/render/FlagSet.h"
#include "engine/render/IconSet.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Sprites.h"

namespace {
// Alpha at (u, v) in 0..1 of a raster, v up.
int AlphaAt(const VectorDrawing::Raster& r, float u, float v) {
    // Raster rows run downwards, so v is flipped: (0.5, 0.75) at 48 px reads column 24, row 12.
    // Keep u below 1 and v above 0, since u = 1 gives column 48, one past the last.
    return r.Alpha(static_cast<int>(u * static_cast<float>(r.width)), static_cast<int>((1.f - v) * static_cast<float>(r.height)));
}
// Indexes the bytes directly, four for a pixel and rows packed with no padding. The raster must
// not be empty, u must be below 1 and v above 0, or the index leaves the pixel asked for.
Color ColourAt(const VectorDrawing::Raster& r, float u, float v) {
    int x = static_cast<int>(u * static_cast<float>(r.width)), y = static_cast<int>((1.f - v) * static_cast<float>(r.height));
    const uint8_t* p = r.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(r.width) + static_cast<size_t>(x)) * 4;
    return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
}
// Limits on a 0 to 255 alpha. The wide gap between them means a probe that lands on a soft edge
// fails both ways, so probes belong well inside a shape or well outside it.
constexpr int kOpaque = 230, kClear = 25;

// Writes rasters side by side to $CUPFALL_SNAPSHOTS/<file> when that is set, to look at.
void Snapshot(const std::string& file, const std::vector<VectorDrawing::Raster>& rasters) {
    // With the variable unset nothing is written, so an ordinary run leaves no files behind.
    const char* dir = std::getenv("CUPFALL_SNAPSHOTS");
    if (!dir || rasters.empty()) return;
    int cell = 0;
    // Cells are square and as large as the longest side of any raster, so mixed sizes and 3:2
    // flags fit. The 8 added below becomes a 4 pixel margin on each side.
    for (auto& r : rasters) cell = std::max({cell, r.width, r.height});
    cell += 8;
    // The sheet is kept to about 1600 pixels wide, with at least one column so the divisions below
    // never divide by zero. For 22 icons of 256 px the cell is 264, which gives 6 columns and (22
    // + 5) / 6 = 4 rows.
    int cols = std::min<int>(static_cast<int>(rasters.size()), std::max(1, 1600 / cell));
    int rows = (static_cast<int>(rasters.size()) + cols - 1) / cols;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32);
    // The fill is opaque, and the loop below blends just the three colour bytes, so the saved
    // picture has no transparent pixels.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0x2E, 0x32, 0x47, 255));
    for (size_t i = 0; i < rasters.size(); ++i) {
        const auto& r = rasters[i];
        int ox = static_cast<int>(i % cols) * cell + 4, oy = static_cast<int>(i / cols) * cell + 4;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                // Rows of an SDL surface may be padded, so the step between them is the pitch and
                // not the width times 4.
                auto* d = static_cast<uint8_t*>(s->pixels) + (oy + y) * s->pitch + (ox + x) * 4;
                const uint8_t* p = r.rgba.data() + (static_cast<size_t>(y) * r.width + x) * 4;
                float a = p[3] / 255.f;
                // Ordinary "over" blending with colour that is not premultiplied: at alpha 0 the
                // backdrop stays, at 255 the raster replaces it.
                for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(p[k] * a + d[k] * (1 - a));
            }
    }
    std::filesystem::create_directories(dir);
    IMG_SavePNG(s, (std::string(dir) + "/" + file).c_str());
    SDL_FreeSurface(s);
}
}  // namespace

// Where each icon must be solid or clear, at every size: what makes it read as itself.
TEST(IconSetTest, EveryIconRegistersAndRastersWithItsShapeAt48And256Pixels) {
    // A solid probe needs alpha above kOpaque and any other needs alpha below kClear. u and v are
    // fractions of the icon, v up.
    struct Probe {
        float u, v;
        bool solid;
    };
    // Probes are picked to separate icons that look alike. The two stars share the tip at (0.5,
    // 0.88) and differ at the centre; the two arrows use mirrored points, 0.32 against 0.68 and
    // 0.7 against 0.3.
    const std::map<std::string, std::vector<Probe>> probes = {
        {"icon_gear", {{0.5f, 0.5f, false}, {0.5f, 0.75f, true}, {0.5f, 0.9f, true}}},
        {"icon_sound_on", {{0.3f, 0.5f, true}, {0.78f, 0.5f, true}, {0.58f, 0.5f, false}}},
        {"icon_sound_off", {{0.3f, 0.5f, true}, {0.75f, 0.5f, true}, {0.75f, 0.38f, false}}},
        {"icon_vibration_on", {{0.35f, 0.5f, true}, {0.5f, 0.5f, false}, {0.22f, 0.5f, true}}},
        {"icon_vibration_off", {{0.35f, 0.3f, true}, {0.5f, 0.5f, true}, {0.18f, 0.5f, false}}},
        {"icon_close", {{0.5f, 0.5f, true}, {0.5f, 0.8f, false}, {0.25f, 0.25f, true}}},
        {"icon_play", {{0.45f, 0.5f, true}, {0.85f, 0.85f, false}, {0.2f, 0.5f, false}}},
        {"icon_video", {{0.35f, 0.4f, true}, {0.85f, 0.5f, true}, {0.5f, 0.85f, false}}},
        {"icon_lock", {{0.5f, 0.35f, false}, {0.3f, 0.2f, true}, {0.5f, 0.64f, false}, {0.33f, 0.62f, true}}},
        {"icon_hand", {{0.5f, 0.3f, true}, {0.455f, 0.8f, true}, {0.85f, 0.85f, false}}},
        {"icon_gift", {{0.3f, 0.3f, true}, {0.5f, 0.65f, true}, {0.38f, 0.83f, false}}},
        {"icon_star", {{0.5f, 0.5f, true}, {0.5f, 0.88f, true}, {0.12f, 0.12f, false}}},
        {"icon_star_empty", {{0.5f, 0.5f, false}, {0.5f, 0.88f, true}, {0.12f, 0.12f, false}}},
        {"icon_coin", {{0.5f, 0.5f, true}, {0.5f, 0.92f, true}, {0.12f, 0.12f, false}}},
        {"icon_crown", {{0.5f, 0.15f, true}, {0.5f, 0.6f, true}, {0.3f, 0.72f, false}}},
        {"icon_arrow_left", {{0.32f, 0.5f, true}, {0.7f, 0.5f, false}, {0.6f, 0.8f, true}}},
        {"icon_arrow_right", {{0.68f, 0.5f, true}, {0.3f, 0.5f, false}, {0.4f, 0.8f, true}}},
        {"icon_check", {{0.4f, 0.27f, true}, {0.5f, 0.75f, false}, {0.8f, 0.7f, true}}},
        {"icon_info", {{0.5f, 0.35f, false}, {0.5f, 0.73f, false}, {0.2f, 0.5f, true}}},
        {"icon_shop", {{0.5f, 0.3f, true}, {0.5f, 0.75f, false}, {0.36f, 0.72f, true}}},
        {"icon_calendar", {{0.5f, 0.72f, true}, {0.5f, 0.6f, false}, {0.3f, 0.5f, true}}},
        {"icon_clock", {{0.5f, 0.5f, true}, {0.5f, 0.09f, true}, {0.5f, 0.7f, true}, {0.835f, 0.5f, false}}},
    };
    // Equal counts here, together with the lookup of each name below, catch both an icon without
    // probes and probes left over from a removed icon.
    ASSERT_EQ(IconSet::Names().size(), probes.size());
    std::vector<VectorDrawing::Raster> small, large;
    for (const std::string& name : IconSet::Names()) {
        SCOPED_TRACE(name);
        // Stops the test here for a name without probes, because probes.at(name) further down
        // would throw.
        ASSERT_TRUE(probes.count(name));
        ASSERT_TRUE(Sprites::IsVector(name));
        EXPECT_EQ(Sprites::Size(name), Vector2(128, 128));
        // Both sizes are buckets of their own, so the raster comes back at exactly the size asked
        // for.
        for (int px : {48, 256}) {
            auto r = Sprites::Pixels(name, {static_cast<float>(px), static_cast<float>(px)});
            ASSERT_EQ(r.width, px);
            ASSERT_EQ(r.height, px);
            // The corners must be empty, so no icon fills its square to the edge. At 48 px these
            // fractions read columns 0 and 47, at 256 px columns 3 and 252.
            for (float u : {0.015f, 0.985f})
                for (float v : {0.015f, 0.985f}) EXPECT_LT(AlphaAt(r, u, v), kClear) << "corner " << u << "," << v << " at " << px;
            for (const Probe& p : probes.at(name)) {
                int a = AlphaAt(r, p.u, p.v);
                if (p.solid) EXPECT_GT(a, kOpaque) << "solid at " << p.u << "," << p.v << " at " << px;
                else EXPECT_LT(a, kClear) << "clear at " << p.u << "," << p.v << " at " << px;
            }
            (px == 48 ? small : large).push_back(std::move(r));
        }
    }
    // A failed EXPECT above still reaches this point, so the pictures can be looked at. A failed
    // ASSERT returns first and writes none.
    Snapshot("icons_48.png", small);
    Snapshot("icons_256.png", large);
}

// A large icon is rasterised at its size, not scaled up from a small one:
// every edge on a row through the filled star goes from clear to solid
// within two pixels at 256 px.
TEST(IconSetTest, A256PixelIconHasEdgesAsSharpAsA48PixelOne) {
    for (int px : {48, 256}) {
        auto r = Sprites::Pixels("icon_star", {static_cast<float>(px), static_cast<float>(px)});
        ASSERT_EQ(r.width, px);
        // The row lies a little above the middle: row 21 of 48 and row 115 of 256.
        int y = px * 45 / 100, partial = 0, crossings = 0;
        bool inside = false;
        for (int x = 0; x < px; ++x) {
            int a = r.Alpha(x, y);
            // Alpha from 9 to 246 counts as an edge pixel; values nearer to 0 or 255 pass as clear
            // or solid.
            if (a > 8 && a < 247) ++partial;
            // An edge is counted where alpha passes 128. The scan starts as outside, so a solid
            // first pixel would count as an edge too.
            if ((a >= 128) != inside) {
                inside = !inside;
                ++crossings;
            }
        }
        // Without this an empty raster would pass, with no soft pixels and no edges to compare.
        EXPECT_GE(crossings, 2);
        // The allowance does not grow with the size. A 48 px raster stretched to 256 px would
        // spread one soft pixel over about five and exceed it.
        EXPECT_LE(partial, crossings * 2) << "at " << px << " px";
    }
}

TEST(IconSetTest, SizesRoundUpToBucketsThatKeepTheCommonSizesExact) {
    // Pairs of requested size and expected bucket. They cover the smallest bucket, 8, and the
    // largest, 1024, where 5000 is held, and show the steps widening: 49 goes up by 3 and 300 by
    // 20.
    const std::pair<float, int> cases[] = {{1, 8}, {24, 24}, {47.2f, 48}, {48, 48}, {49, 52}, {64, 64}, {100, 104}, {128, 128},
                                           {200, 208}, {256, 256}, {300, 320}, {5000, 1024}};
    for (auto [px, bucket] : cases) EXPECT_EQ(Sprites::SizeBucket(px), bucket) << px;
    // One raster serves a bucket; the next size up gets its own.
    EXPECT_EQ(Sprites::TextureKey("icon_gear", {47.5f, 47.5f}), Sprites::TextureKey("icon_gear", {48, 48}));
    // 50 lies past the 48 bucket, so it must not share that texture.
    EXPECT_NE(Sprites::TextureKey("icon_gear", {48, 48}), Sprites::TextureKey("icon_gear", {50, 50}));
    // A picture registered under a vector sprite's name replaces it.
    Sprites::RegisterVector("test_replaced", IconSet::Draw("icon_gear"));
    // 2 x 2 pixels of four bytes make the 16 bytes passed.
    Sprites::Register("test_replaced", 2, 2, std::vector<uint8_t>(16, 255));
    EXPECT_FALSE(Sprites::IsVector("test_replaced"));
    // A registered picture keeps its own size whatever is asked for, unlike a vector sprite.
    EXPECT_EQ(Sprites::Pixels("test_replaced", {256, 256}).width, 2);
    // A flag keeps its 3:2 shape at any size asked for.
    auto flag = Sprites::Pixels("flag_fr", {150, 100});
    // The width goes to its bucket, 150 to 160, and the height follows from it: 160 x 2 / 3 is
    // 106.7, so 107. Bucketing the height by itself would give 104 and bend the shape.
    EXPECT_EQ(flag.width, 160);
    EXPECT_EQ(flag.height, 107);
}

// The whole path: a drawn image picks the raster for its size on the device.
TEST(IconSetTest, AnImageCommandDrawsTheIconCrispAtItsSizeOffscreen) {
    OffscreenTarget target(300, 300);
    ASSERT_TRUE(target.ok());
    DrawList list;
    DrawCommand& bg = list.Add(DrawCommand::Kind::Rect);
    bg.rect = {0, 0, 300, 300};
    bg.color = Color::black();
    DrawCommand& img = list.Add(DrawCommand::Kind::Image);
    // 256 pixels starting at 22 end at 278, so the icon is centred on 150 in the 300 pixel target
    // and drawn at a bucket size.
    img.rect = {22, 22, 256, 256};
    img.sprite = "icon_star";
    img.color = Color(1, 0.8f, 0, 1);
    // The pixels are read back after EndFrame, once the frame is complete.
    target.device()->BeginFrame(Color::black());
    DrawListRenderer::Draw(*target.device(), list);
    target.device()->EndFrame();
    uint32_t centre = target.PixelRGBA(150, 150 + 6), corner = target.PixelRGBA(30, 30);
    EXPECT_GT(static_cast<int>(centre >> 24), 240);
    // The tint's green of 0.8 is 204 out of 255, so the star's own colour must be white here for
    // the tint to come through unchanged.
    EXPECT_NEAR(static_cast<int>((centre >> 16) & 0xFF), 204, 4);
    EXPECT_LT(static_cast<int>(corner >> 24), 10);
    int partial = 0;
    for (int x = 22; x < 278; ++x) {
        int red = static_cast<int>(target.PixelRGBA(x, 150 + 6) >> 24);
        // The tint has full red and the background none, so red stands for how much of the pixel
        // the star covers.
        if (red > 10 && red < 245) ++partial;
    }
    EXPECT_LE(partial, 6);

    // Off the pixel grid a vector sprite still lands texel for pixel: every
    // row of a striped flag is one colour from end to end.
    list.commands.resize(1);
    DrawCommand& flag = list.Add(DrawCommand::Kind::Image);
    // The fractions put the flag between pixels on both axes, while 96 x 64 keeps its 3:2 shape.
    flag.rect = {40.4f, 60.3f, 96, 64};
    flag.sprite = "flag_nl";
    target.device()->BeginFrame(Color::black());
    DrawListRenderer::Draw(*target.device(), list);
    target.device()->EndFrame();
    // The rectangle is measured from the bottom and PixelRGBA counts rows from the top, so the
    // flag begins at row 300 - 60 - 64 = 176. The loops skip two pixels at its borders, where it
    // may blend with the background.
    int top = 300 - 60 - 64;
    for (int y = top + 2; y < top + 62; ++y)
        for (int x = 42; x < 134; ++x) ASSERT_EQ(target.PixelRGBA(x, y), target.PixelRGBA(42, y)) << "row " << y << " at " << x;
}

TEST(FlagSetTest, FlagsShowTheirColoursWhereTheirStripesCrossesAndDiscsAre) {
    struct Sample {
        const char* code;
        float u, v;  // 0..1, v up
        uint32_t rgb;
    };
    // The points sit inside areas of one colour, away from edges. For "se", 56 / 150 is a column
    // in the upright bar of the cross.
    const Sample samples[] = {
        {"fr", 0.15f, 0.5f, 0x0055A4}, {"fr", 0.5f, 0.5f, 0xFFFFFF}, {"fr", 0.85f, 0.5f, 0xEF4135},
        {"de", 0.5f, 0.85f, 0x000000}, {"de", 0.5f, 0.5f, 0xDD0000}, {"de", 0.5f, 0.15f, 0xFFCE00},
        {"it", 0.15f, 0.5f, 0x009246}, {"nl", 0.5f, 0.15f, 0x21468B}, {"pl", 0.5f, 0.75f, 0xFFFFFF},
        {"pl", 0.5f, 0.25f, 0xDC143C}, {"ua", 0.5f, 0.75f, 0x0057B7}, {"ua", 0.5f, 0.25f, 0xFFD700},
        {"jp", 0.5f, 0.5f, 0xBC002D},  {"jp", 0.1f, 0.1f, 0xFFFFFF},  {"se", 56 / 150.f, 0.9f, 0xFECC02},
        {"se", 0.1f, 0.1f, 0x006AA7},  {"se", 0.8f, 0.5f, 0xFECC02},  {"ch", 0.5f, 0.5f, 0xFFFFFF},
        {"ch", 0.1f, 0.1f, 0xDA291C},  {"gb", 0.5f, 0.5f, 0xC8102E},  {"gb", 0.3f, 0.12f, 0x012169},
        {"us", 0.39f, 0.7f, 0x3C3B6E}, {"us", 0.9f, 0.03f, 0xB22234}, {"br", 0.5f, 0.05f, 0x009C3B},
        {"br", 0.3f, 0.5f, 0xFFDF00},  {"es", 0.5f, 0.5f, 0xF1BF00},  {"es", 0.5f, 0.1f, 0xAA151B},
    };
    for (const Sample& s : samples) {
        auto r = Sprites::Pixels(FlagSet::SpriteName(s.code), {150, 100});
        // Ends the test before ColourAt would index an empty raster.
        ASSERT_GT(r.width, 0) << s.code;
        Color got = ColourAt(r, s.u, s.v), want = Color::Hex(s.rgb);
        // 0.02 is about 5 steps of 255, enough for rounding but not for a neighbouring stripe's
        // colour.
        EXPECT_NEAR(got.r, want.r, 0.02f) << s.code << " at " << s.u << "," << s.v;
        EXPECT_NEAR(got.g, want.g, 0.02f) << s.code << " at " << s.u << "," << s.v;
        EXPECT_NEAR(got.b, want.b, 0.02f) << s.code << " at " << s.u << "," << s.v;
        EXPECT_GT(got.a, 0.99f) << s.code;
    }
}

TEST(FlagSetTest, EveryCodeHasAnOpaqueFlagSpriteAndNamesAreLowerCase) {
    std::vector<VectorDrawing::Raster> all;
    EXPECT_GE(FlagSet::Codes().size(), 20u);
    for (const std::string& code : FlagSet::Codes()) {
        ASSERT_EQ(code.size(), 2u);
        std::string sprite = FlagSet::SpriteName(code);
        ASSERT_EQ(sprite, "flag_" + code);
        auto r = Sprites::Pixels(sprite, {48, 32});
        ASSERT_EQ(r.width, 48) << code;
        // Alpha must be exactly 255 up to the borders, so a flag has no rounded corners and no
        // soft outline.
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) ASSERT_EQ(r.Alpha(x, y), 255) << code << " at " << x << "," << y;
        all.push_back(Sprites::Pixels(sprite, {144, 96}));
    }
    // An upper-case code is accepted and lowered, while an unknown one gives an empty name instead
    // of a sprite that does not exist.
    EXPECT_EQ(FlagSet::SpriteName("FR"), "flag_fr");
    EXPECT_EQ(FlagSet::SpriteName("zz"), "");
    EXPECT_FALSE(FlagSet::Has(""));
    Snapshot("flags.png", all);
}
