// A level drawn with its fixed geometry baked into static batches looks the
// same as the level drawn shape by shape (`--batching off`).
#include <cstdlib>
#include <vector>

#include "tests/game/ui/GameView.h"

#include "engine/render/StaticBatch.h"
#include "game/services/BatchingScenes.h"
#include "game/services/RuntimeStaticBatchingManager.h"

namespace {
using namespace game_view;

struct Shot {
    std::vector<uint32_t> pixels;
    int batches = 0;
    RenderStats stats;
};

Shot PlayAndPicture(bool batching) {
    Shot shot;
    LevelHarness h;
    EXPECT_TRUE(Boot(h, 5, [batching] { BatchingScenes::Register(batching); }));
    EXPECT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
    EXPECT_TRUE(h.PlayAndPourAt(1.5f));
    h.RunSeconds(2.f);
    Picture(batching ? "level-batched" : "level-unbatched");
    shot.stats = RenderSystem::lastFrame();
    shot.batches = static_cast<int>(World::FindObjectsOfType<StaticBatch>().size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) shot.pixels.push_back(Target().PixelRGBA(x, y));
    h.Shutdown();
    return shot;
}
}  // namespace

TEST(LevelBatchingPictureTest, ABatchedLevelLooksLikeTheLevelDrawnShapeByShape) {
    const Shot batched = PlayAndPicture(true);
    const Shot plain = PlayAndPicture(false);
    RuntimeStaticBatchingManager::Enabled = true;
    EXPECT_GT(batched.batches, 0);
    EXPECT_EQ(plain.batches, 0);
    EXPECT_LT(batched.stats.renderersDrawn, plain.stats.renderersDrawn);
    EXPECT_LE(batched.stats.drawCalls, plain.stats.drawCalls);
    ASSERT_EQ(batched.pixels.size(), plain.pixels.size());
    int differing = 0;
    for (size_t i = 0; i < plain.pixels.size(); ++i)
        for (int s = 8; s < 32; s += 8)
            if (std::abs(static_cast<int>((batched.pixels[i] >> s) & 0xFF) - static_cast<int>((plain.pixels[i] >> s) & 0xFF)) > 12) {
                ++differing;
                break;
            }
    // Round corners baked at the fineness the camera shows them: at most a
    // few edge pixels differ.
    EXPECT_LE(differing, kWidth * kHeight / 1000) << differing << " pixels differ";
}
