// Which level record a level number plays, by the catalogue's rules:
//
//  1. the bigger-level variant, when it is switched on, wins over all else;
//  2. the cohort "AB_PreviousVersion_1_6" plays the default record;
//  3. otherwise the catalogue choice S: the special record with the largest
//     LevelIndex that divides the level number, else the last playable
//     record whose LevelIndex is at most the level number;
//     then the cohort "AB_BalancingMultValue1" plays m_specialLevel2 on odd
//     levels from 5 on, and "AB_BonusLevelProgress" plays the bonus record on
//     levels 6, 11, 16, ...
//
// Both lists must already be sorted by LevelIndex (LevelManager sorts them
// when it is created).
#pragma once
#include <string_view>
#include <vector>

#include "game/level/LevelData.h"

struct LevelSelection {
    const std::vector<LevelData>* m_allPlayableLevel = nullptr;
    const std::vector<LevelData>* m_specialLevel = nullptr;
    const LevelData* m_specialLevel2 = nullptr;
    const LevelData* m_bonusLevelData = nullptr;
    const LevelData* m_biggerLevelData = nullptr;
    const LevelData* m_levelData = nullptr;

    // The record for level `level`; null when none applies. `catalogueLevel`
    // receives the level number when the catalogue choice was made.
    const LevelData* Choose(int level, std::string_view cohort, bool biggerLevelEnabled, int* catalogueLevel) const;
    // Rule 3's S alone.
    const LevelData* CatalogueChoice(int level) const;

    // Sorts by LevelIndex, ascending; equal indices keep their file order.
    static void SortByLevelIndex(std::vector<LevelData>& list);
};
