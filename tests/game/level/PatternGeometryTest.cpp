#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/level/PatternGeometry.h"

namespace {
void ExpectAll(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " #" << i;
}
}  // namespace

// Inner boundaries of a field 15 wide: none for one column.
TEST(PatternGeometryTest, ColumnBoundaries) {
    struct Case {
        int columns;
        std::vector<float> xs;
    };
    const Case cases[] = {{1, {}}, {2, {0.f}}, {3, {-2.5f, 2.5f}}, {4, {-3.75f, 0.f, 3.75f}}, {5, {-4.5f, -1.5f, 1.5f, 4.5f}}};
    for (const Case& c : cases) {
        std::vector<float> got;
        for (int j = 0; j <= c.columns - 2; ++j) got.push_back(PatternGeometry::ColumnBoundary(15.f, c.columns, j));
        ExpectAll(got, c.xs, ("columns " + std::to_string(c.columns)).c_str());
    }
}

// The default band [-35, -20]: lines of height R u and gaps of height u.
TEST(PatternGeometryTest, LinesAndGapsFillTheBand) {
    struct Case {
        int lines;
        float ratio;
        float gap;
        std::vector<float> tops, bottoms;
    };
    const Case cases[] = {
        {1, 1.f, 15.f, {-20.f}, {-35.f}},  // one line fills the band, no gap
        {2, 1.f, 5.f, {-20.f, -30.f}, {-25.f, -35.f}},
        {3, 1.f, 3.f, {-20.f, -26.f, -32.f}, {-23.f, -29.f, -35.f}},
        {2, 2.f, 3.f, {-20.f, -29.f}, {-26.f, -35.f}},  // lines twice as high as the gap
    };
    for (const Case& c : cases) {
        const float u = PatternGeometry::GapHeight(-35.f, -20.f, c.lines, c.ratio);
        EXPECT_NEAR(u, c.gap, 1e-4f) << c.lines << " lines";
        std::vector<float> tops, bottoms;
        for (int i = 0; i < c.lines; ++i) {
            PatternGeometry::Line line = PatternGeometry::LineSpan(-20.f, u, c.ratio, i);
            tops.push_back(line.yT);
            bottoms.push_back(line.yB);
        }
        ExpectAll(tops, c.tops, "tops");
        ExpectAll(bottoms, c.bottoms, "bottoms");
    }
}

// Where a wall on boundary j may go on, given the highest boundary already
// reached in the same gap.
TEST(PatternGeometryTest, DiagonalCandidates) {
    struct Case {
        int columns, j, lastTaken;
        std::vector<int> want;
    };
    const Case cases[] = {
        {2, 0, -1, {0}},        // the only boundary is both the first and the last: straight on only
        {3, 0, -1, {0, 1}},     // boundary 0 goes to 0 or 1
        {3, 1, -1, {1, 0}},     // boundary C - 2 goes to C - 3 or C - 2, never past it
        {3, 1, 0, {1}},         // 0 taken by the wall before: only straight on
        {3, 1, 1, {}},          // 1 taken by the wall before: this one stops
        {4, 1, -1, {1, 0, 2}},  // an inner boundary: straight, left, right, in that order
        {4, 1, 0, {1, 2}},
        {4, 2, -1, {2, 1}},
        {4, 2, 2, {}},
        {5, 3, 1, {3, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PatternGeometry::DiagonalCandidates(c.j, c.lastTaken, c.columns), c.want)
            << "C " << c.columns << " j " << c.j << " taken " << c.lastTaken;
}

// Every way one gap's continuations can be drawn, for 2 to 6 columns: each
// boundary reached once at most, and no two segments crossing.
TEST(PatternGeometryTest, ContinuationsNeverShareOrCrossABoundary) {
    for (int columns = 2; columns <= 6; ++columns) {
        const int boundaries = columns - 1;
        int layouts = 0;
        // Every subset of walls, each of which continues, with every choice.
        std::function<void(int, std::vector<std::pair<int, int>>)> walk = [&](int j,
                                                                             std::vector<std::pair<int, int>> segs) {
            if (j == boundaries) {
                ++layouts;
                for (size_t a = 0; a < segs.size(); ++a) {
                    EXPECT_GE(segs[a].second, 0);
                    EXPECT_LE(segs[a].second, columns - 2);
                    EXPECT_LE(std::abs(segs[a].second - segs[a].first), 1);
                    for (size_t b = a + 1; b < segs.size(); ++b) {
                        EXPECT_NE(segs[a].second, segs[b].second) << "C " << columns;
                        EXPECT_LT(segs[a].second, segs[b].second) << "crossing, C " << columns;
                    }
                }
                return;
            }
            walk(j + 1, segs);  // no wall here, or it does not continue
            const int last = segs.empty() ? -1 : segs.back().second;
            for (int l : PatternGeometry::DiagonalCandidates(j, last, columns)) {
                auto more = segs;
                more.emplace_back(j, l);
                walk(j + 1, more);
            }
        };
        walk(0, {});
        EXPECT_GT(layouts, boundaries) << "C " << columns;
    }
}

// A field 15 wide: one pin per column centre on the outer rows and one per
// boundary on the middle row; none with one column.
TEST(PatternGeometryTest, PachinkoPinsForWidth15) {
    struct Case {
        int columns;
        std::vector<float> bases, outer;
    };
    const Case cases[] = {
        {1, {}, {}},
        {2, {0.f}, {-3.75f, 3.75f}},
        {3, {-2.5f, 2.5f}, {-5.f, 0.f, 5.f}},
        {4, {-3.75f, 0.f, 3.75f}, {-5.625f, -1.875f, 1.875f, 5.625f}},
    };
    for (const Case& c : cases) {
        const std::vector<float> bases = PatternGeometry::PachinkoBases(15.f, c.columns, c.columns - 1);
        ExpectAll(bases, c.bases, "bases");
        std::vector<float> outer;
        const float cw = 15.f / static_cast<float>(c.columns);
        for (float p : bases) outer.push_back(p - cw / 2.f);
        if (!bases.empty()) outer.push_back(bases.back() + cw / 2.f);
        ExpectAll(outer, c.outer, "outer rows");
    }
    // The gap [-30, -25] of a two-line default band.
    const auto rows = PatternGeometry::PachinkoRows(-30.f, -25.f);
    EXPECT_NEAR(rows[0], -29.f, 1e-4f);
    EXPECT_NEAR(rows[1], -27.4f, 1e-4f);
    EXPECT_NEAR(rows[2], -25.8f, 1e-4f);  // 80 % of the way from the first row, not from the gap's foot
}

TEST(PatternGeometryTest, SpinningBladesForWidth15) {
    const PatternGeometry::Blades b = PatternGeometry::SpinningBlades(15.f);
    EXPECT_NEAR(b.BladeWidth, 4.4f, 1e-4f);
    EXPECT_NEAR(b.X[0], -4.7f, 1e-4f);
    EXPECT_NEAR(b.X[1], 0.f, 1e-4f);
    EXPECT_NEAR(b.X[2], 4.7f, 1e-4f);
    // 0.6 clear of each wall, 0.3 between neighbours.
    EXPECT_NEAR(b.X[0] - b.BladeWidth / 2.f, -7.5f + 0.6f, 1e-4f);
    EXPECT_NEAR((b.X[1] - b.BladeWidth / 2.f) - (b.X[0] + b.BladeWidth / 2.f), 0.3f, 1e-4f);
}
