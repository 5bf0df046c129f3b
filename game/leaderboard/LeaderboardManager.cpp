/*
 * Maps cumulated scores to ranks and plays the climb between two of them. SetData must have run
 * before ShowLeaderBoard will build anything; that call fixes the past and new score and rank
 * which AnimReceptionPoints then animates. The tween moves m_CoefScoreAnimated towards 1, and
 * UpdateValues derives the displayed score and rank from it, so both stay in step. The last
 * celebrated milestone is kept in PlayerPrefs and carries over to later sessions.
 */
#include "game/leaderboard/LeaderboardManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/config/Cohort.h"
#include "game/leaderboard/LeaderBoard.h"
#include "game/leaderboard/LeaderboardConfig.h"
#include "game/publishing/AnalyticsManager.h"
#include "game/services/HapticManager.h"

void LeaderboardManager::Awake() {
    if (auto config = LeaderboardConfig::Shared()) SetData(*config);
}

void LeaderboardManager::SetData(const LeaderboardConfig& config) {
    m_ProgressionData = config.ProgressionData;
    m_ProgressionDataBalancing2 = config.ProgressionDataBalancing2;
    m_RankToCelebrateList = config.RankToCelebrate;
    m_PseudosPool = {"Pseudos of leaderboard.json", config.Pseudos};
    m_HasData = true;
}

bool LeaderboardManager::CanShowLeaderBoard() const {
    return m_HasData && !Cohort::Is(Cohort::AB_PreviousVersion_1_6);
}

const LeaderboardProgressionData& LeaderboardManager::DataInUse() const {
    return m_UseBalancing2 ? m_ProgressionDataBalancing2 : m_ProgressionData;
}

int LeaderboardManager::GetRankWithScore(int score) const {
    const LeaderboardProgressionData& data = DataInUse();
    const int end = std::max(1, data.m_CumulatedScoreToBeOne);
    const double s = std::clamp(score, 0, end);
    // A rank is never below 1, whatever the curve says.
    double rank = std::ceil(data.Evaluate(s));
    return rank < 1.0 ? 1 : rank > 1e9 ? 1000000000 : static_cast<int>(rank);
}

// From 10 to 7 the list is 9, 8, 7, then 6 to 2. From 1000 to 900 with a cap of 30 it is 999 to
// 985, 914 to 900, then 899 to 895. An odd cap gives its extra row to the new rank's side, and a
// new rank of 1 adds nothing above.
std::vector<int> LeaderboardManager::BotRanksAbove(int pastRank, int newRank, int cap) {
    std::vector<int> ranks;
    const int passed = std::max(0, pastRank - newRank);
    if (passed <= cap) {
        for (int r = pastRank - 1; r >= newRank; --r) ranks.push_back(r);
    } else {
        const int nearPast = cap / 2, nearNew = cap - nearPast;
        for (int k = 1; k <= nearPast; ++k) ranks.push_back(pastRank - k);
        for (int r = newRank + nearNew - 1; r >= newRank; --r) ranks.push_back(r);
    }
    for (int k = 1; k <= std::min(newRank - 1, 5); ++k) ranks.push_back(newRank - k);
    return ranks;
}

// A gain of 100 gives 0.5 s, raised to 1; 400 gives 2 s; 1000 gives 5 s, cut to 3.
float LeaderboardManager::ClimbDuration(int scoreGain) {
    return std::clamp(static_cast<float>(scoreGain) * 0.005f, 1.f, 3.f);
}

bool LeaderboardManager::ShowLeaderBoard(Transform* parent, int scoreBefore, int scoreAfter, Transform* ballFrom) {
    if (!CanShowLeaderBoard()) return false;
    // Built once per visit: a second call keeps the board that is there.
    if (m_LeaderBoard && m_LeaderBoard->m_PlayerSlot) return true;
    auto config = LeaderboardConfig::Current();
    // Must be set before the first DataInUse() or GetRankWithScore() below, or the ranks would
    // come from the other curve.
    if (Cohort::Is(Cohort::AB_LeaderboardBalancing)) m_UseBalancing2 = true;
    m_CumulatedScoreToBeOne = DataInUse().m_CumulatedScoreToBeOne;
    m_FirstLowestRank = DataInUse().m_FirstLowestRank;
    m_PastScore = scoreBefore;
    m_NewScore = scoreAfter;
    m_PastRank = GetRankWithScore(m_PastScore);
    m_NewRank = GetRankWithScore(m_NewScore);
    m_LastRankShowed = m_PastRank;
    const std::vector<int> above = BotRanksAbove(m_PastRank, m_NewRank);
    const int a = static_cast<int>(above.size());
    // One name for each row above plus the five below, the same counts that Create receives.
    std::vector<std::string> names = PseudoRandomizer::GetRandomPseudos(&m_PseudosPool, a + 5, false, 1, -1);
    m_LastRankCelebrated = PlayerPrefs::GetInt(kLastRankCelebratedKey, kDefaultLastRankCelebrated);
    if (!m_LeaderBoard) {
        // SetData can supply data while Current() is null; the widget is then built from the
        // struct's defaults.
        LeaderboardConfig fallback;
        m_LeaderBoard = LeaderBoard::Build(parent, config ? *config : fallback);
        m_LeaderBoard->m_LeaderboardManager = this;
    }
    m_LeaderBoard->m_BallFrom = ballFrom;
    m_LeaderBoard->Create(m_PastRank, scoreBefore, 5, a, names, above);
    // The best milestone reached so far is on show from the start.
    if (m_LastRankCelebrated < kDefaultLastRankCelebrated) m_LeaderBoard->UpdateAffichageRankCohort(m_LastRankCelebrated, false);
    return true;
}

float LeaderboardManager::AnimReceptionPoints() {
    const float duration = ClimbDuration(m_NewScore - m_PastScore);
    // The count starts 0.3 s late and still ends before the bots: a gain of 400 counts from 0.3 to
    // 2.3 s, while the bots' timing and OnClimbEnded take 3.5 to 4 s.
    Tween::To([this] { return m_CoefScoreAnimated; }, [this](float v) { m_CoefScoreAnimated = v; }, 1.f, duration)
        .SetEase(Ease::Linear)
        .SetDelay(0.3f)
        .SetLink(this)
        .OnUpdate([this] { UpdateValues(); });
    const float extra = Random::Range(1.5f, 2.f);
    if (m_LeaderBoard) m_LeaderBoard->StartAnim(duration, m_PastRank, m_NewRank, duration + extra);
    Tween::Interval(duration + extra).SetLink(this).OnComplete([this] { OnClimbEnded.Invoke(); });
    return duration + extra;
}

void LeaderboardManager::UpdateValues() {
    const float c = std::clamp(m_CoefScoreAnimated, 0.f, 1.f);
    const double score = m_PastScore + static_cast<double>(m_NewScore - m_PastScore) * c;
    // The rank falls as c grows, and floor never takes it past the new rank: from 1000 to 900, c =
    // 0.5 shows 950.
    const int r = static_cast<int>(std::floor(m_PastRank + static_cast<double>(c) * (m_NewRank - m_PastRank)));
    if (m_LeaderBoard) m_LeaderBoard->UpdateScoreToShow(static_cast<int>(std::floor(score)), r);
    if (r < m_LastRankShowed && m_LastRankShowed > 1) {
        if (HapticManager* haptic = HapticManager::Instance()) haptic->ImpactMediumBeat();
        // One update can pass several milestones. With 199900 and 199500 listed, 200000 last
        // celebrated and r = 199400, both are celebrated in turn. Smallest first would skip
        // 199900, as it is not below 199500.
        for (int d : m_RankToCelebrateList) {
            if (!(d >= r && d < m_LastRankCelebrated)) continue;
            CelebrateRank(d);
            m_LastRankCelebrated = d;
            // Saved at once, so a milestone already celebrated is not celebrated again in a later
            // session.
            PlayerPrefs::SetInt(kLastRankCelebratedKey, d);
            if (r == 1) {
                AnalyticsManager::TopOneReached();
            } else if (r <= 5000) {
                if (!PlayerPrefs::HasKey(kTop5000ReachedKey)) {
                    PlayerPrefs::SetInt(kTop5000ReachedKey, 1);
                    AnalyticsManager::Top5000Reached();
                } else if (r <= 2500 && !PlayerPrefs::HasKey(kTop2500ReachedKey)) {
                    PlayerPrefs::SetInt(kTop2500ReachedKey, 1);
                    AnalyticsManager::Top2500Reached();
                }
            }
        }
        m_LastRankShowed = r;
    }
}

void LeaderboardManager::CelebrateRank(int rankToCelebrate) {
    if (m_LeaderBoard) m_LeaderBoard->UpdateAffichageRankCohort(rankToCelebrate, true);
}
