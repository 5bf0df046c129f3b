// The simulated world leaderboard of the win screen: the player's rank is a
// pure function of the cumulated score of won levels, read from a tuned
// curve (assets/leaderboard.json); the manager computes the ranks before and
// after the level, builds the widget and drives the climb, celebrates the
// milestones and reports them.
//
// The win screen asks CanShowLeaderBoard(), then ShowLeaderBoard(parent,
// before, after) with GameManager's m_ScoreCumulatedBefore/After, and
// AnimReceptionPoints() in its star sequence; it waits the returned length
// plus 0.7 s (OnClimbEnded is raised when that length has passed).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/foundation/SingletonMB.h"
#include "game/leaderboard/LeaderboardProgressionData.h"
#include "game/leaderboard/PseudoRandomizer.h"

class LeaderBoard;
class Transform;
struct LeaderboardConfig;

class LeaderboardManager : public SingletonMB<LeaderboardManager> {
public:
    static constexpr const char* kLastRankCelebratedKey = "LastRankCelebrated";
    static constexpr const char* kTop5000ReachedKey = "Top5000Reached";
    static constexpr const char* kTop2500ReachedKey = "Top2500Reached";
    static constexpr int kDefaultLastRankCelebrated = 200000;
    // Bot rows stand for at most this many passed ranks in one climb; the
    // rank number still counts every rank.
    static constexpr int kMaxPassedRows = 30;

    LeaderBoard* m_LeaderBoard = nullptr;
    int m_CumulatedScoreToBeOne = 1;
    int m_FirstLowestRank = 0;
    PseudosPool m_PseudosPool;
    float m_CoefScoreAnimated = 0.f;
    int m_PastScore = 0;
    int m_NewScore = 0;
    int m_PastRank = 0;
    int m_NewRank = 0;
    int m_LastRankShowed = 0;
    std::vector<int> m_RankToCelebrateList;
    int m_LastRankCelebrated = kDefaultLastRankCelebrated;
    LeaderboardProgressionData m_ProgressionData;
    LeaderboardProgressionData m_ProgressionDataBalancing2;
    // Raised once the climb's length (AnimReceptionPoints) has passed.
    Event<> OnClimbEnded;

    // Takes the data of `config` (the shipped file's at Awake, when loaded).
    void SetData(const LeaderboardConfig& config);
    bool HasData() const { return m_HasData; }

    // False for the cohort "AB_PreviousVersion_1_6", or when the data could
    // not be loaded (the win screen keeps its normal layout).
    bool CanShowLeaderBoard() const;
    // Computes the ranks of `scoreBefore` and `scoreAfter` and builds the
    // widget under `parent` (balls fly from `ballFrom`, the win screen's
    // score, when given). False, building nothing, when CanShowLeaderBoard is
    // false; once built, a second call changes nothing.
    bool ShowLeaderBoard(Transform* parent, int scoreBefore, int scoreAfter, Transform* ballFrom = nullptr);
    int GetRankWithScore(int score) const;
    // Starts the climb; returns its length in seconds.
    float AnimReceptionPoints();
    void UpdateValues();
    void CelebrateRank(int rankToCelebrate);

    // The ranks of the bot rows above the player, nearest first: every rank
    // passed (pastRank - 1 down to newRank) when there are at most `cap`, else
    // `cap` of them, the first half nearest the past rank and the rest
    // nearest the new rank; then up to 5 ranks above the new rank.
    static std::vector<int> BotRanksAbove(int pastRank, int newRank, int cap = kMaxPassedRows);
    // The climb's length for a gain of cumulated score: 0.005 s a point, 1 to 3 s.
    static float ClimbDuration(int scoreGain);

    void Awake() override;

private:
    const LeaderboardProgressionData& DataInUse() const;
    bool m_HasData = false;
    bool m_UseBalancing2 = false;
};
