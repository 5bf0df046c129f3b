/*
 * Turns a score into a rank by following straight lines between curve points, with rank 1 for an
 * empty curve.
 */
#include "game/leaderboard/LeaderboardProgressionData.h"

double LeaderboardProgressionData::Evaluate(double score) const {
    if (m_ProgressionCurve.empty()) return 1.0;
    if (score <= m_ProgressionCurve.front().score) return m_ProgressionCurve.front().rank;
    for (size_t i = 1; i < m_ProgressionCurve.size(); ++i) {
        const Key& a = m_ProgressionCurve[i - 1];
        const Key& b = m_ProgressionCurve[i];
        if (score <= b.score) {
            double span = b.score - a.score;
            // Between (0, 100) and (200, 60), a score of 50 gives t = 0.25 and rank 90.
            double t = span > 0.0 ? (score - a.score) / span : 1.0;
            return a.rank + (b.rank - a.rank) * t;
        }
    }
    return m_ProgressionCurve.back().rank;
}
