// Finding the assets folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/config/Assets.h"

TEST(AssetsTest, AnExplicitFolderWinsThenTheEnvironmentThenTheTreeAroundTheProgram) {
    Assets::Reset();
    ::setenv("CUPFALL_ASSETS", "/tmp/from-env", 1);
    EXPECT_EQ(Assets::Path("skins.json"), "/tmp/from-env/skins.json");
    Assets::SetRoot("/opt/cupfall/data");
    EXPECT_EQ(Assets::Path("skins.json"), "/opt/cupfall/data/skins.json");

    Assets::Reset();
    ::unsetenv("CUPFALL_ASSETS");
    // The test runs from the build tree: the source tree's assets are found.
    EXPECT_TRUE(std::filesystem::exists(Assets::Path("skins.json"))) << Assets::Root();
    Assets::Reset();
}
