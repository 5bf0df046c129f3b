// One tuned progression of the simulated leaderboard: the player's rank as a
// function of the cumulated score of won levels. The curve is a list of
// points (score, rank), joined by straight lines, starting at score 0 and
// ending at m_CumulatedScoreToBeOne with rank 1; ranks never rise as the
// score grows.
#pragma once
#include <cstddef>
#include <vector>

struct LeaderboardProgressionData {
    struct Key {
        double score = 0.0;
        double rank = 0.0;
    };
    int m_CumulatedScoreToBeOne = 1;
    // Copied by the manager; nothing computes with it.
    int m_FirstLowestRank = 200000;
    std::vector<Key> m_ProgressionCurve;

    // The curve at `score` (clamped to its first and last points).
    double Evaluate(double score) const;
};
