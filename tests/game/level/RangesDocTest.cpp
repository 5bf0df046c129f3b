// docs/RANGES.md is written from the loaders' own tables of ranges; this
// keeps the page true. CUPFALL_WRITE_DOCS=1 rewrites it after a table changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/config/PublisherSettingsFile.h"
#include "game/config/ValueRange.h"
#include "game/gameplay/EndingsConfig.h"
#include "game/leaderboard/LeaderboardConfig.h"
#include "game/level/LevelCatalogue.h"
#include "game/retention/CurrencyBonusLevelConfig.h"
#include "game/retention/DailyRewardsSettingsModel.h"
#include "game/retention/FloatingRewardBubbleSettings.h"
#include "game/retention/PickupEventsSettingsModel.h"
#include "game/services/QualityAssets.h"
#include "game/ui/OffersConfig.h"

// Builds the whole page in memory, rewrites the file if asked, then compares the file with the
// page character by character, so even a changed space fails.
TEST(RangesDocTest, ThePageListsEveryLoadersTable) {
    // The order here is the order of the page's sections. The list is kept by hand: a loader left
    // out is missing from the page without failing the test. Each entry holds the address of the
    // loader's own table, not a copy.
    const RangeTable tables[] = {
        {"levels.json", "game/level/LevelCatalogue.cpp", &LevelCatalogue::Ranges()},
        {"quality.json", "game/services/QualityAssets.cpp", &QualityAssets::Ranges()},
        {"bonus_levels.json", "game/retention/CurrencyBonusLevelConfig.cpp", &CurrencyBonusLevelConfig::Ranges()},
        {"publisher settings (records)", "game/config/PublisherSettingsFile.cpp", &PublisherSettingsFile::Ranges()},
        {"leaderboard.json", "game/leaderboard/LeaderboardConfig.cpp", &LeaderboardConfig::Ranges()},
        {"retention/floating_bubble.json", "game/retention/FloatingRewardBubbleSettings.cpp",
         &FloatingRewardBubbleSettings::Ranges()},
        {"retention/pickup_events.json", "game/retention/PickupEventsSettingsModel.cpp", &PickupEventsSettingsModel::Ranges()},
        {"retention/daily_rewards.json", "game/retention/DailyRewardsSettingsModel.cpp", &DailyRewardsSettingsModel::Ranges()},
        {"offers.json", "game/ui/OffersConfig.cpp", &OffersConfig::Ranges()},
        {"endings.json", "game/gameplay/EndingsConfig.cpp", &EndingsConfig::Ranges()},
    };
    // This introduction is compared too, so rewording it also calls for a rewrite of the page.
    std::string page =
        "# Ranges of authored values\n\n"
        "Every number the game reads from a data file has a range a designer could mean; a value outside it,\n"
        "or not finite, refuses the file with one line naming file, record and field. A value `X[]` is each\n"
        "entry of the list `X`. themes.json and skins.json hold no numbers (colours and names only).\n"
        "Written from the tables by `CUPFALL_WRITE_DOCS=1 build/tests/game/level/game_level_tests "
        "--gtest_filter=RangesDocTest.*`.\n\n";
    for (const RangeTable& t : tables) page += t.Markdown();

    const std::string path = std::string(CUPFALL_SOURCE_DIR) + "/docs/RANGES.md";
    // Only the exact value "1" writes; "true" or "0" just compares. The temporary stream closes at
    // the end of the statement, so the text is on disk before the read below.
    if (const char* w = std::getenv("CUPFALL_WRITE_DOCS"); w && std::string(w) == "1") std::ofstream(path) << page;
    std::ifstream in(path);
    std::stringstream ss;
    // A page that is absent or can't be opened leaves ss empty, which differs from the built text
    // and fails the comparison.
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), page) << "docs/RANGES.md is out of date: rerun with CUPFALL_WRITE_DOCS=1";
}
