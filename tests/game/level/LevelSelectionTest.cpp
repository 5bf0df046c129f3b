/*
 * Checks which level record LevelSelection::Choose returns for a level number, a cohort name and
 * the bigger flag, and that IntRange draws cover both ends. The selection tests build a Catalogue,
 * alter its lists where needed, and compare record names, so a failure shows which record won.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "game/level/IntRange.h"
#include "game/level/LevelSelection.h"

namespace {
LevelData Rec(const std::string& name, int index) {
    LevelData d;
    d.name = name;
    d.LevelIndex = index;
    return d;
}

// Owns the records that sel points into, so a copy's sel would still point at the original's
// members. Name turns a null choice into "none".
struct Catalogue {
    std::vector<LevelData> playable{Rec("p12", 12), Rec("p1", 1), Rec("p5", 5)};
    std::vector<LevelData> special{Rec("s5", 5), Rec("s0", 0), Rec("s2", 2)};
    LevelData special2 = Rec("special2", 1), bonus = Rec("bonus", 1), bigger = Rec("bigger", 1), def = Rec("default", 1);
    LevelSelection sel;
    Catalogue() {
        // Both lists start out of index order (12, 1, 5). Because sel holds their addresses, a
        // test may clear or replace a list afterwards and Choose sees the change.
        LevelSelection::SortByLevelIndex(playable);
        LevelSelection::SortByLevelIndex(special);
        sel = {&playable, &special, &special2, &bonus, &bigger, &def};
    }
    std::string Name(int level, const std::string& cohort = "", bool bigger = false) const {
        const LevelData* d = sel.Choose(level, cohort, bigger, nullptr);
        return d ? d->name : "none";
    }
};
}  // namespace

TEST(LevelSelectionTest, CatalogueChoiceBySpecialThenPlayableList) {
    Catalogue c;
    c.special.clear();
    struct { int level; const char* record; } plain[] = {{1, "p1"}, {4, "p1"}, {5, "p5"}, {11, "p5"}, {12, "p12"}, {40, "p12"}};
    for (auto& t : plain) EXPECT_EQ(c.Name(t.level), t.record) << "level " << t.level;

    Catalogue s;  // specials 2 and 5 (and 0, which never matches)
    // Level 10 is a multiple of both 2 and 5, and the higher index wins; 7 is a multiple of
    // neither and falls back to p5.
    struct { int level; const char* record; } special[] = {{10, "s5"}, {4, "s2"}, {7, "p5"}, {1, "p1"}, {25, "s5"}};
    for (auto& t : special) EXPECT_EQ(s.Name(t.level), t.record) << "level " << t.level;
}

TEST(LevelSelectionTest, CohortsAndBiggerLevel) {
    Catalogue c;
    c.special.clear();
    // The bonus record appears at 6, 11 and 16 but not at 1, and the bigger flag beats the cohort.
    struct { int level; const char* cohort; bool bigger; const char* record; } cases[] = {
        {6, "AB_BonusLevelProgress", false, "bonus"},   {11, "AB_BonusLevelProgress", false, "bonus"},
        {16, "AB_BonusLevelProgress", false, "bonus"},  {1, "AB_BonusLevelProgress", false, "p1"},
        {7, "AB_BonusLevelProgress", false, "p5"},      {4, "AB_BalancingMultValue1", false, "p1"},
        {5, "AB_BalancingMultValue1", false, "special2"}, {7, "AB_BalancingMultValue1", false, "special2"},
        {6, "AB_BalancingMultValue1", false, "p5"},     {12, "AB_PreviousVersion_1_6", false, "default"},
        {6, "AB_BonusLevelProgress", true, "bigger"},   {5, "AB_PreviousVersion_1_6", true, "bigger"},
        {3, "ab_bonuslevelprogress", false, "p1"},
    };
    for (auto& t : cases)
        EXPECT_EQ(c.Name(t.level, t.cohort, t.bigger), t.record) << t.level << " " << t.cohort << " " << t.bigger;
}

TEST(LevelSelectionTest, NoRecordBelowTheFirstIndexAndTheLevelIsRemembered) {
    Catalogue c;
    c.special.clear();
    c.playable = {Rec("p3", 3)};
    int remembered = -1;
    EXPECT_EQ(c.sel.Choose(2, "", false, &remembered), nullptr);
    EXPECT_EQ(remembered, 2);
    remembered = -1;
    c.sel.Choose(9, "", true, &remembered);  // the bigger record skips the catalogue choice
    EXPECT_EQ(remembered, -1);
}

TEST(LevelSelectionTest, RangeDrawsIncludeBothEnds) {
    Random::InitState(7);
    IntRange r{2, 4, 0};
    int seen[5] = {};
    for (int i = 0; i < 600; ++i) {
        int v = r.ValueInRange();
        ASSERT_GE(v, 2);
        // These bounds stop the test before v could index outside seen.
        ASSERT_LE(v, 4);
        ++seen[v];
    }
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[4], 0);
    EXPECT_EQ((IntRange{3, 3, 0}).ValueInRange(), 3);
}
