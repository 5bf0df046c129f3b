// The procedural level generator: builds the vertical chain of steps of one
// level from its LevelData record.
//
// World coordinates: x to the right with 0 on the level's centre line, y up
// with 0 at the top of the first step. With W the width and S = H + T + B
// the height of one step (obstacle band H, top gap T, bottom gap B), step k
// spans y from -S(k+1) to -Sk. From its top down: the step's cup (step 0:
// 12 lower), the top gap, the obstacle band, and the bottom gap whose two
// slides funnel the balls into the next step's cup, which hangs at this
// step's bottom. The last step ends in the final bucket instead.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "game/level/LevelData.h"
#include "game/level/LevelGenerationSystem.h"
#include "game/level/LevelGlobalInfoConfig.h"
#include "game/level/LevelLocalInfoConfig.h"
#include "game/level/LevelPatternEmptySlot.h"
#include "game/level/LevelPrefabConfig.h"

class BallBucket;
class GameObject;
class LevelManager;
class LevelStep;
class Transform;

class LGS_Procedural : public LevelGenerationSystem {
public:
    // Distance below the first step's top at which cup 0 hangs.
    static constexpr float kFirstCupDrop = 12.f;

    LevelManager* m_Manager = nullptr;
    LevelData m_levelData;
    LevelPrefabConfig m_PrefabConfig;
    LevelGlobalInfoConfig m_LevelGlobalInfoConfig;
    LevelLocalInfoConfig m_LevelLocalInfoConfig;

    // Copies of the record's sizes taken when the level is built (W, H, T, B).
    float m_widthLevel = 0.f;
    float m_heightBystep = 0.f;
    float m_heightTopGap = 0.f;
    float m_heightBottomGap = 0.f;

    int NumberOfStep = 0;
    int numberOfRewardWalls = 0;  // reward-carrying breakable walls of this level

    // Working state of the obstacle band of the step being built.
    std::vector<LevelPatternEmptySlot> m_levelPatternEmptySlotList;
    int m_nbrSubCreatedInThisStep = 0;
    int m_nbrMysteryCreatedInThisStep = 0;

    LGS_Procedural(LevelManager* manager, const LevelData& levelData, const LevelPrefabConfig& prefabConfig,
                   const LevelGlobalInfoConfig& globalInfo);
    LGS_Procedural(LevelManager* manager, const LevelData& levelData, const LevelPrefabConfig& prefabConfig,
                   const LevelGlobalInfoConfig& globalInfo, const LevelLocalInfoConfig& localInfo);

    LevelInfo CreatLevel() override;

    void CreateStep(int stepID, bool isLastStep, GameObject* level, bool addPitStop);
    GameObject* CreateGlissiere(float sign, LevelStep* levelStep);
    void CreateBorder(float sign, LevelStep* levelStep, bool addPitStop);
    BallBucket* CreateBucket(const Vector3& position, Transform* parent);
    // Fills the obstacle band [posMin, posMax] of step `stepID`.
    void CreateWallPattern(float posMin, float posMax, int stepID, LevelStep* levelStep);

    float WidthLevel() const { return m_levelData.Width; }
    // The height of one step, S = H + T + B.
    float StepHeight() const { return m_heightBystep + m_heightTopGap + m_heightBottomGap; }
};
