// One difficulty setting of the level catalogue: the size of the playfield
// and the odds the obstacle generator draws against. The records live in
// assets/levels.json; the values here are those a new record starts from.
#pragma once
#include <string>
#include <vector>

#include "game/level/IntRange.h"

struct LevelData {
    std::string name;  // the record's name in the catalogue file (errors and logs)

    // Playable list: first level number at which the record applies.
    // Special list: the record applies to every multiple of it.
    int LevelIndex = 1;
    float Width = 15.f;          // walls stand at +-Width/2
    float HeightByStep = 20.f;   // height of one step's obstacle band
    float HeightTopGap = 17.f;   // free height above the band, where the cup hangs
    float HeightBottomGap = 2.f;  // free height below it, the funnel into the next cup
    std::vector<int> MultiplicatorList;
    std::vector<int> MysteryMultiplicatorList;
    std::vector<int> SubstractorList;
    std::vector<int> MysterySubstractorList;
    std::vector<int> BreakableWallList;
    float RatioVerticalWall = 0.f;
    float RatioBifurcation = 0.f;
    float RatioBreakableWall = 0.f;
    float RatioVariousBifurcation = 0.f;
    float RatioPatchinko = 0.f;
    float RatioObstacle = 0.f;
    float RatioSubstractor = 0.f;
    float RatioBumper = 0.f;
    float RatioTeleporter = 0.f;
    float RatioOscillate = 0.f;
    float RatioMystery = 0.f;
    int NbrMaxObstacleByLine = 3;
    int NbrMaxSubByStep = 1;
    int NbrMaxMysteryByStep = 1;
    bool DontPutBumperOnFirstStep = false;
    IntRange NbrStep;
    IntRange NbrLine;
    IntRange NbrColumn;
};
