/*
 * Tests the conditions in order of precedence and returns at the first that settles the record.
 * The pointers returned refer to the caller's own records, so they hold only while those lists are
 * neither resized nor re-sorted.
 */
#include "game/level/LevelSelection.h"

#include <algorithm>

const LevelData* LevelSelection::CatalogueChoice(int level) const {
    const LevelData* candidate = nullptr;
    // Index 0 is skipped because the modulo would divide by zero. With indices 5 and 10, level 20
    // matches both and keeps 10.
    if (m_specialLevel)
        for (const LevelData& d : *m_specialLevel)
            if (d.LevelIndex != 0 && level % d.LevelIndex == 0) candidate = &d;  // the last match wins
    if (candidate) return candidate;
    if (!m_allPlayableLevel) return nullptr;
    const LevelData* previous = nullptr;
    for (const LevelData& d : *m_allPlayableLevel) {
        // Ascending order allows the early stop: with indices 1, 4 and 9, level 6 gives 4.
        if (d.LevelIndex > level) break;
        previous = &d;
    }
    return previous;
}

const LevelData* LevelSelection::Choose(int level, std::string_view cohort, bool biggerLevelEnabled,
                                        int* catalogueLevel) const {
    if (biggerLevelEnabled) return m_biggerLevelData;
    if (cohort == "AB_PreviousVersion_1_6") return m_levelData;
    if (catalogueLevel) *catalogueLevel = level;
    const LevelData* s = CatalogueChoice(level);
    if (cohort == "AB_BalancingMultValue1" && level >= 5) return level % 2 != 0 ? m_specialLevel2 : s;
    if (cohort == "AB_BonusLevelProgress" && level != 1 && (level - 1) % 5 == 0) return m_bonusLevelData;
    return s;
}

void LevelSelection::SortByLevelIndex(std::vector<LevelData>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const LevelData& a, const LevelData& b) { return a.LevelIndex < b.LevelIndex; });
}
