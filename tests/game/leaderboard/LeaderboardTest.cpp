// The simulated leaderboard: ranks from the curve, the rows built for a
// climb, the climb itself with its milestones and stored keys, the bots'
// names, and the checks on the authored file.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Assets.h"
#include "game/leaderboard/LeaderBoard.h"
#include "game/leaderboard/LeaderboardConfig.h"
#include "game/leaderboard/LeaderboardManager.h"
#include "game/leaderboard/LeaderboardPlayerSlot.h"
#include "game/leaderboard/PseudoRandomizer.h"
#include "game/publishing/Tavlor.h"

namespace {
// A small valid file: rank = 10000 - score on the main curve. An empty
// argument keeps that part as it is here.
std::string FileText(std::string progression = "", std::string milestones = "", std::string pseudos = "",
                     std::string flags = "", std::string easing = "", std::string bestScore = "") {
    // Swaps an empty part for the usual one, so a caller can pass {} for the parts before the one
    // it wants to change.
    auto keep = [](std::string& part, const std::string& usual) {
        if (part.empty()) part = usual;
    };
    // A straight line from rank 10000 at score 0 to rank 1 at score 9999, so every point gained is
    // one rank and expected ranks can be worked out by hand.
    keep(progression, R"({"CumulatedScoreToBeOne": 9999, "FirstLowestRank": 10000, "Curve": [[0, 10000], [9999, 1]]})");
    keep(milestones, "[1000, 2000, 1]");
    std::string names = "[";
    // Sixty distinct names, well over the twenty the loader asks for; the comma goes before every
    // name but the first.
    for (int i = 0; i < 60; ++i) names += (i ? ", " : "") + std::string("\"Bot") + std::to_string(i) + "\"";
    keep(pseudos, names + "]");
    keep(flags, R"(["fr", "jp"])");
    keep(easing, "\"InOutCubic\"");
    keep(bestScore, "1500");
    // Both curves get the same text, so a broken progression breaks both, and the error is
    // expected to name ProgressionData.
    return R"({"ProgressionData": )" + progression + R"(, "ProgressionDataBalancing2": )" + progression +
           R"(, "RankToCelebrate": )" + milestones + R"(, "Colors": ["#FF0000", "#00FF00"], "Pseudos": )" + pseudos +
           R"(, "Flags": )" + flags + R"(, "BotsAnimationEasing": )" + easing +
           R"(, "SlotOffset": 100, "InTheTop": {"BestScore": )" + bestScore +
           R"(, "SeuilScore": 50, "RotationMinMax": [75, -75]}})";
}

// Each test loads its own small file, makes a manager from it and then either shows the board or
// runs a whole climb. The order matters: Manager() dereferences the current config, so a file has
// to be loaded first.
class LeaderboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        Debug::SetLevel(LogLevel::Warning);
        // A fixed seed makes the random draws the same on each run.
        Random::InitState(5);
    }
    void TearDown() override {
        Clean();
        // Clean() leaves the loaded config alone, so it is dropped here to keep one test's file
        // out of the next.
        LeaderboardConfig::Clear();
    }
    static void Clean() {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Tavlor::Reset();
    }
    // Returns nothing because ASSERT_TRUE can only be used in a void function. The loader's own
    // message is printed if the text is refused.
    static void LoadText(const std::string& text) {
        std::string error;
        ASSERT_TRUE(LeaderboardConfig::LoadFromText(text, "leaderboard.json", error)) << error;
    }
    // A manager with the loaded data and a canvas for its widget.
    LeaderboardManager* Manager() {
        auto* m = GameObject::Create("LeaderboardManager")->AddComponent<LeaderboardManager>();
        m->SetData(*LeaderboardConfig::Current());
        // The canvas is made once per test and reused, so a second manager in the same test shows
        // its board on the same one.
        if (!m_Canvas) m_Canvas = UIBuilder::Canvas("Board", 50);
        return m;
    }
    // One visit of the win screen: show, climb, wait for the end.
    LeaderboardManager* Climb(int before, int after) {
        // Uses EXPECT and not ASSERT, since this function returns a value.
        LeaderboardManager* m = Manager();
        EXPECT_TRUE(m->ShowLeaderBoard(m_Canvas->transform(), before, after));
        float length = m->AnimReceptionPoints();
        // Turns the length in seconds into frames at 60 a second, with half a second more so that
        // the end of the climb is surely past.
        Engine::RunHeadless(static_cast<int>(length * 60.f) + 30);
        return m;
    }
    // Sorted, so that tests compare which ranks are present without relying on the order of the
    // slot list.
    static std::vector<int> BotRanks(const LeaderBoard* board) {
        std::vector<int> ranks;
        for (auto* s : board->m_BotSlotList) ranks.push_back(s->m_Rank);
        std::sort(ranks.begin(), ranks.end());
        return ranks;
    }
    Canvas* m_Canvas = nullptr;
};
}  // namespace

TEST_F(LeaderboardTest, RankIsTheCeilingOfTheCurveOnTheClampedScore) {
    // The first piece loses 90 ranks over 100 points and the second 9. Score 55 gives 100 - 49.5 =
    // 50.5, so rank 51; score 150 gives 10 - 4.5 = 5.5, so rank 6.
    LoadText(FileText(R"({"CumulatedScoreToBeOne": 200, "FirstLowestRank": 100, "Curve": [[0, 100], [100, 10], [200, 1]]})"));
    LeaderboardManager* m = Manager();
    struct Case {
        int score, rank;
    } cases[] = {
        {0, 100}, {-50, 100},           // a new player, and a score below the curve
        {50, 55}, {55, 51},             // inside: 50.5 rounds up
        {100, 10}, {150, 6},            // the second piece: 5.5 rounds up
        {200, 1}, {1000000, 1},         // at and beyond the end
    };
    for (const Case& c : cases) EXPECT_EQ(m->GetRankWithScore(c.score), c.rank) << c.score;
}

TEST_F(LeaderboardTest, TheShippedFileLoadsWithMilestonesLargestFirstMetEarly) {
    std::string error;
    ASSERT_TRUE(LeaderboardConfig::Load(Assets::Path("leaderboard.json"), error)) << error;
    auto config = LeaderboardConfig::Current();
    // Walking backwards must give ascending values, which means the list itself runs from the
    // largest milestone down, ending in rank 1.
    EXPECT_TRUE(std::is_sorted(config->RankToCelebrate.rbegin(), config->RankToCelebrate.rend()));
    EXPECT_EQ(config->RankToCelebrate.back(), 1);
    EXPECT_GE(config->Pseudos.size(), 200u);
    // A first win of a couple of hundred points already meets the first milestone.
    LeaderboardManager* m = Manager();
    EXPECT_EQ(m->GetRankWithScore(0), 200000);
    // The front entry is the largest rank and so the easiest milestone; being at or below it means
    // it has been met.
    EXPECT_LE(m->GetRankWithScore(250), config->RankToCelebrate.front());
    EXPECT_EQ(m->GetRankWithScore(config->ProgressionData.m_CumulatedScoreToBeOne), 1);
}

TEST_F(LeaderboardTest, AFileLoadsMilestonesSortedAndRefusesBrokenFieldsByName) {
    LoadText(FileText());
    // The text lists 1000, 2000, 1, so this order comes from the loader and not from the file.
    EXPECT_EQ(LeaderboardConfig::Current()->RankToCelebrate, (std::vector<int>{2000, 1000, 1}));
    // Each text breaks one field and leaves the rest usual. The first curve climbs from rank 10 to
    // 20, the second stops at rank 2 instead of 1, and the third repeats score 0. The field string
    // is the start of the expected message, with indexes counted from 0.
    struct Case {
        std::string text, field;
    } cases[] = {
        {FileText(R"({"CumulatedScoreToBeOne": 100, "FirstLowestRank": 1, "Curve": [[0, 10], [50, 20], [100, 1]]})"),
         "ProgressionData.Curve[1] must have a rank at or below"},
        {FileText(R"({"CumulatedScoreToBeOne": 100, "FirstLowestRank": 1, "Curve": [[0, 10], [100, 2]]})"),
         "ProgressionData.Curve[1] must end at"},
        {FileText(R"({"CumulatedScoreToBeOne": 100, "FirstLowestRank": 1, "Curve": [[0, 10], [0, 1]]})"),
         "ProgressionData.Curve[1] must have a score above"},
        {FileText(R"({"CumulatedScoreToBeOne": 0, "FirstLowestRank": 1, "Curve": [[0, 10], [0, 1]]})"),
         "ProgressionData.CumulatedScoreToBeOne must be"},
        {FileText(R"({"CumulatedScoreToBeOne": 100, "FirstLowestRank": 1, "Curve": [[0, 0], [100, 1]]})"),
         "ProgressionData.Curve[0] must be"},
        {FileText({}, "[0]"), "RankToCelebrate[0] must be"},
        {FileText({}, {}, R"(["a", "b"])"), "Pseudos must hold at least 20 names"},
        {FileText({}, {}, {}, R"(["fr", "xx"])"), "Flags[1] must be a flag code"},
        {FileText({}, {}, {}, {}, "\"Wobbly\""), "BotsAnimationEasing must name"},
        {FileText({}, {}, {}, {}, {}, "0"), "InTheTop.BestScore must be"},
        {"[]", "must hold one JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LeaderboardConfig::LoadFromText(c.text, "leaderboard.json", error)) << c.field;
        // Looks for the file name and the field together, so a refusal for some other reason
        // doesn't pass as this one.
        EXPECT_NE(error.find("Leaderboard \"leaderboard.json\": " + c.field), std::string::npos) << error;
    }
    // A refused file leaves the loaded one in place.
    EXPECT_EQ(LeaderboardConfig::Current()->RankToCelebrate.size(), 3u);
}

// The list runs from the rank just above the old one to five above the new one, and stops at rank
// 1. From 10 to 7 that is 9 down to 2; from 5 to 3 only two ranks are left above the new one, so
// it ends at 1.
TEST_F(LeaderboardTest, BotsAboveAndBelowTheRanksPassed) {
    struct Case {
        const char* named;
        int past, now;
        std::vector<int> above;
    } cases[] = {
        {"rank 1", 1, 1, {}},
        {"three passed from rank 10", 10, 7, {9, 8, 7, 6, 5, 4, 3, 2}},
        {"to rank 3", 5, 3, {4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        std::vector<int> above = LeaderboardManager::BotRanksAbove(c.past, c.now);
        EXPECT_EQ(above, c.above) << c.named;
    }
    // A long climb: 15 rows next to the old rank, 15 next to the new, 5 above.
    std::vector<int> capped = LeaderboardManager::BotRanksAbove(10000, 9750);
    // 15 + 15 + 5 rows. The jump between indexes 14 and 15, from 9985 to 9764, is where the 220
    // ranks in the middle get no row.
    ASSERT_EQ(capped.size(), 35u);
    EXPECT_EQ(capped.front(), 9999);
    EXPECT_EQ(capped[14], 9985);
    EXPECT_EQ(capped[15], 9764);
    EXPECT_EQ(capped[29], 9750);
    EXPECT_EQ(capped.back(), 9745);
}

TEST_F(LeaderboardTest, ANewPlayersBoardShowsYouWithBotsBelowAndAbove) {
    LoadText(FileText());
    LeaderboardManager* m = Manager();
    // The board is shown but the climb isn't started, so the player's row must still carry the old
    // rank and score.
    ASSERT_TRUE(m->ShowLeaderBoard(m_Canvas->transform(), 0, 10));
    LeaderBoard* board = m->m_LeaderBoard;
    ASSERT_TRUE(board && board->m_PlayerSlot);
    EXPECT_TRUE(board->m_LeaderboardObject->activeInHierarchy());
    EXPECT_EQ(board->m_PlayerSlot->m_TextName->text, "You");
    EXPECT_EQ(board->m_PlayerSlot->m_TextRank->text, "#10000");
    EXPECT_EQ(board->m_PlayerSlot->m_TextScore->text, "0");
    EXPECT_FALSE(board->m_PlayerSlot->m_FlagImage->gameObject()->activeSelf());
    // Ten passed, five above the new rank 9990, five below.
    std::vector<int> ranks = BotRanks(board);
    // The ranks run from 9985 to 10005 without 10000, which is the player's own row.
    ASSERT_EQ(ranks.size(), 20u);
    EXPECT_EQ(ranks.front(), 9985);
    EXPECT_EQ(ranks.back(), 10005);
    std::set<std::string> names;
    for (auto* s : board->m_BotSlotList) {
        names.insert(s->m_TextName->text);
        EXPECT_FALSE(s->m_TextScore->gameObject()->activeSelf());
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix.
        EXPECT_EQ(s->m_FlagImage->sprite.rfind("flag_", 0), 0u);
        // Rows above sit above the player, rows below under it.
        EXPECT_EQ(s->transform()->localPosition().y > 0.f, s->m_Rank < 10000) << s->m_Rank;
    }
    EXPECT_EQ(names.size(), 20u) << "bots draw distinct names from a large pool";
    // Shown again in the same visit: the same board, no second set of rows.
    EXPECT_TRUE(m->ShowLeaderBoard(m_Canvas->transform(), 0, 10));
    // The player's row plus the twenty bots; a second build would have raised the count.
    EXPECT_EQ(board->RowsBuilt(), 21);
}

TEST_F(LeaderboardTest, ThreeRanksPassedFromTenSlideThreeRowsAndPassedBotsMoveDown) {
    // One rank per ten points up to score 90, then flat at rank 1. A score of 30 gives 10 - 3 = 7.
    LoadText(FileText(R"({"CumulatedScoreToBeOne": 100, "FirstLowestRank": 10, "Curve": [[0, 10], [90, 1], [100, 1]]})"));
    Climb(0, 30);  // rank 10 to rank 7
    LeaderBoard* board = LeaderBoard::Instance();
    ASSERT_TRUE(board);
    // The player, five bots below and the eight above, ranks 9 to 2.
    EXPECT_EQ(board->RowsBuilt(), 1 + 5 + 8);
    // m_N1 slides down one row for each rank passed, which brings the higher ranks into view.
    EXPECT_FLOAT_EQ(board->m_N1->localPosition().y, -3.f * board->m_SlotOffset);
    EXPECT_EQ(board->m_PlayerSlot->m_TextRank->text, "#7");
    // Rank 7 is missing because the player now holds it.
    EXPECT_EQ(board->m_PlayerSlot->m_TextScore->text, "30");
    // The bots once at 9, 8 and 7 now count 10, 9 and 8 and stand one row lower.
    EXPECT_EQ(BotRanks(board), (std::vector<int>{2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}));
    // The slide alone isn't enough. The bot once at 7 starts three rows up and slides to height 0,
    // where the player stands; the extra row down puts it at -1, the place of rank 8.
    for (auto* s : board->m_BotSlotList) {
        float shown = s->transform()->localPosition().y + board->m_N1->localPosition().y;
        // Every bot now sits on the side of its rank.
        EXPECT_EQ(shown > 0.f, s->m_Rank < 7) << s->m_Rank;
    }
}

TEST_F(LeaderboardTest, ClimbLastsHalfASecondPerHundredPointsBetweenOneAndThree) {
    // 100 points would take 0.5 s and are raised to 1, 1000 would take 5 s and are held at 3, and
    // 400 fall inside the limits at 2.
    EXPECT_FLOAT_EQ(LeaderboardManager::ClimbDuration(100), 1.f);
    EXPECT_FLOAT_EQ(LeaderboardManager::ClimbDuration(1000), 3.f);
    EXPECT_FLOAT_EQ(LeaderboardManager::ClimbDuration(400), 2.f);
    LoadText(FileText());
    LeaderboardManager* m = Manager();
    ASSERT_TRUE(m->ShowLeaderBoard(m_Canvas->transform(), 0, 100));
    float length = m->AnimReceptionPoints();
    // The returned length covers more than the one-second count: between 1.5 and 2 seconds come on
    // top of it.
    EXPECT_GE(length, 1.f + 1.5f);
    EXPECT_LE(length, 1.f + 2.f);
    int ended = 0;
    // Added after the climb is started but before any frame runs, so the end can't be missed.
    m->OnClimbEnded.Add([&] { ++ended; });
    // The count starts after 0.3 s and reaches the new score 1 s later.
    Engine::RunHeadless(18 + 30);
    // 18 frames use up the 0.3 s wait and 30 are half of the one-second count, so the coefficient
    // should be near 0.5.
    EXPECT_LT(m->m_CoefScoreAnimated, 0.6f);
    EXPECT_GT(m->m_CoefScoreAnimated, 0.4f);
    // Runs the full length again on top of the frames already spent, so a second end signal would
    // show up in the count.
    Engine::RunHeadless(static_cast<int>(length * 60.f));
    EXPECT_FLOAT_EQ(m->m_CoefScoreAnimated, 1.f);
    EXPECT_EQ(ended, 1);
    EXPECT_GT(m->m_LeaderBoard->FlightsStarted(), 0);
}

TEST_F(LeaderboardTest, MilestonesAreCelebratedOnceAndReportedAcrossTwoClimbs) {
    LoadText(FileText());  // milestones 2000, 1000, 1; rank = 10000 - score
    LogCapture log;
    // First climb: 7000 to 8500, through milestone 2000 with rank below 2500:
    // only "Top5000Reached" goes.
    LeaderboardManager* first = Climb(7000, 8500);
    EXPECT_EQ(PlayerPrefs::GetInt("LastRankCelebrated", 0), 2000);
    EXPECT_EQ(PlayerPrefs::GetInt("Top5000Reached", 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Top2500Reached"));
    EXPECT_EQ(log.Count("\"Top5000Reached\""), 1);
    EXPECT_EQ(log.Count("\"Top2500Reached\""), 0);
    EXPECT_EQ(first->m_LeaderBoard->m_TextRankCohort->text, "TOP 2 000");
    // The first manager and board are removed, but the stored keys and the log stay. The second
    // climb therefore starts from what the first one saved, and the counts below cover both.
    Object::Destroy(first->gameObject());
    Object::Destroy(first->m_LeaderBoard->gameObject());
    Engine::RunHeadless(1);

    // Second climb to rank 1: milestone 1000 sends "Top2500Reached", rank 1 "TopOneReached".
    Climb(8500, 20000);
    // A score of 20000 is past the end of the curve and reads as rank 1, so this climb crosses
    // both milestones that were left and the last one is stored.
    EXPECT_EQ(PlayerPrefs::GetInt("LastRankCelebrated", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Top2500Reached", 0), 1);
    // Still one from the first climb: a milestone already celebrated isn't sent again.
    EXPECT_EQ(log.Count("\"Top5000Reached\""), 1);
    EXPECT_EQ(log.Count("\"Top2500Reached\""), 1);
    EXPECT_EQ(log.Count("\"TopOneReached\""), 1);
}

TEST_F(LeaderboardTest, AtRankOneNothingIsPassedOrReported) {
    LoadText(FileText());
    LogCapture log;
    // Both scores lie beyond 9999, where the curve stays at rank 1, so points are gained but no
    // rank is.
    LeaderboardManager* m = Climb(20000, 20500);
    EXPECT_EQ(m->m_PastRank, 1);
    EXPECT_EQ(m->m_NewRank, 1);
    // Nothing can stand above rank 1, so just the five bots below remain.
    EXPECT_EQ(BotRanks(m->m_LeaderBoard), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_FLOAT_EQ(m->m_LeaderBoard->m_N1->localPosition().y, 0.f);
    // Matches the end of an event name, so it covers all the milestone events at once.
    EXPECT_EQ(log.Count("Reached\""), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("LastRankCelebrated"));
}

TEST_F(LeaderboardTest, AClimbOf150000RanksBuildsTheCappedRowsAndCountsEveryRank) {
    // Rank is 200001 - score here, so the climb runs from 200001 to 50001, exactly 150000 ranks.
    LoadText(FileText(R"({"CumulatedScoreToBeOne": 200000, "FirstLowestRank": 200000, "Curve": [[0, 200001], [200000, 1]]})"));
    LeaderboardManager* m = Climb(0, 150000);
    LeaderBoard* board = m->m_LeaderBoard;
    EXPECT_EQ(m->m_PastRank - m->m_NewRank, 150000);
    // The player, five bots below, the capped rows for passed ranks and five above the new rank.
    // The row count doesn't grow with the length of the climb.
    EXPECT_EQ(board->RowsBuilt(), 1 + 5 + LeaderboardManager::kMaxPassedRows + 5);
    EXPECT_EQ(board->m_PlayerSlot->m_TextRank->text, "#" + std::to_string(m->m_NewRank));
    // The slide follows the rows that were built, not the ranks passed, while the label above
    // still shows the true rank.
    EXPECT_FLOAT_EQ(board->m_N1->localPosition().y, -board->m_SlotOffset * LeaderboardManager::kMaxPassedRows);
}

TEST_F(LeaderboardTest, TheCohortsChooseNoBoardOrTheBalancingCurve) {
    LoadText(FileText(R"({"CumulatedScoreToBeOne": 100, "FirstLowestRank": 10, "Curve": [[0, 10], [100, 1]]})"));
    LeaderboardManager* m = Manager();
    // Gives the second curve a different start, so the old rank tells which one was used: 10 from
    // the main curve, 50 from this one.
    m->m_ProgressionDataBalancing2.m_ProgressionCurve = {{0, 50}, {100, 1}};
    Tavlor::SetPlayerCohort("AB_PreviousVersion_1_6");
    EXPECT_FALSE(m->CanShowLeaderBoard());
    EXPECT_FALSE(m->ShowLeaderBoard(m_Canvas->transform(), 0, 10));
    // The refusal must come before any board is built.
    EXPECT_FALSE(m->m_LeaderBoard);
    Tavlor::SetPlayerCohort("AB_LeaderboardBalancing");
    ASSERT_TRUE(m->ShowLeaderBoard(m_Canvas->transform(), 0, 10));
    // The same manager now shows a board, so the cohort is looked up at each call and not kept
    // from the first.
    EXPECT_EQ(m->m_PastRank, 50);
}

// A band is 50 ranks wide and the colours repeat: 49 / 50 is band 0, 50 / 50 is band 1, and 100 /
// 50 is band 2, which wraps to the first of two colours.
TEST_F(LeaderboardTest, RowColoursFollowTheRankBand) {
    std::vector<Color> colours = {Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f)};
    EXPECT_EQ(LeaderboardPlayerSlot::BandColor(colours, 49), colours[0]);
    EXPECT_EQ(LeaderboardPlayerSlot::BandColor(colours, 50), colours[1]);
    EXPECT_EQ(LeaderboardPlayerSlot::BandColor(colours, 100), colours[0]);
    // Each channel moves 30% of its way to 1, alpha included: red goes from 0 to 0.3, blue is
    // already at 1, and alpha goes from 0.5 to 0.5 + 0.15 = 0.65.
    Color lighter = LeaderboardPlayerSlot::TowardWhite(colours[1], 0.3f);
    EXPECT_FLOAT_EQ(lighter.r, 0.3f);
    EXPECT_FLOAT_EQ(lighter.b, 1.f);
    EXPECT_FLOAT_EQ(lighter.a, 0.65f);
}

TEST_F(LeaderboardTest, NamePoolDrawsDistinctNamesOrFallsBackBounded) {
    PseudosPool big{"Big", {}};
    for (int i = 0; i < 40; ++i) big.pseudos.push_back("Name" + std::to_string(i));
    // Asks for as many names as the pool holds, so a single repeat would make the set smaller than
    // 40.
    std::vector<std::string> drawn = PseudoRandomizer::GetRandomPseudos(&big, 40, false, 1, -1);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 40u);

    LogCapture log;
    PseudosPool few{"Few", {"A", "Bo", "Cid"}};
    // One-letter names are left out, so only "Bo" and "Cid" can be used. Ten names are still
    // returned, with repeats and a logged message.
    drawn = PseudoRandomizer::GetRandomPseudos(&few, 10, false, 1, -1);
    EXPECT_TRUE(log.Contains("Not enough element in Few to have no duplicate"));
    ASSERT_EQ(drawn.size(), 10u);
    for (const std::string& n : drawn) EXPECT_GT(n.size(), 1u);

    PseudosPool none{"None", {"A", "B"}};
    // With no usable name there is nothing to repeat, so the result is empty instead of the draw
    // going on without end.
    EXPECT_TRUE(PseudoRandomizer::GetRandomPseudos(&none, 5, false, 1, -1).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "None"));
    // A null pool or a count of zero also gives an empty list.
    EXPECT_TRUE(PseudoRandomizer::GetRandomPseudos(nullptr, 5, false, 1, -1).empty());
    EXPECT_TRUE(PseudoRandomizer::GetRandomPseudos(&big, 0, false, 1, -1).empty());
}
