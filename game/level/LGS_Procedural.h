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
#include "game/level/LevelBuiltObject.h"
#include "game/level/LevelGlobalInfoConfig.h"
#include "game/level/LevelLocalInfoConfig.h"
#include "game/level/LevelPatternEmptySlot.h"
#include "game/level/LevelPrefabConfig.h"

class BallBucket;
class GameObject;
class Prefab;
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

    // Every object built so far, in build order; CreatLevel hands it over in
    // its LevelInfo.
    std::vector<LevelBuiltObject> m_BuiltObjects;

    LGS_Procedural(LevelManager* manager, const LevelData& levelData, const LevelPrefabConfig& prefabConfig,
                   const LevelGlobalInfoConfig& globalInfo);
    LGS_Procedural(LevelManager* manager, const LevelData& levelData, const LevelPrefabConfig& prefabConfig,
                   const LevelGlobalInfoConfig& globalInfo, const LevelLocalInfoConfig& localInfo);

    LevelInfo CreatLevel() override;

    void CreateStep(int stepID, bool isLastStep, GameObject* level, bool addPitStop);
    GameObject* CreateGlissiere(float sign, LevelStep* levelStep);
    void CreateBorder(float sign, LevelStep* levelStep, bool addPitStop);
    BallBucket* CreateBucket(const Vector3& position, Transform* parent);

    // The obstacle band of one step. Every choice is a draw from the global
    // random source, taken in a fixed order, so that a seeded source builds
    // the same band again.
    //
    // Fills the band [posMin, posMax] of step `stepID` with lines of gates cut
    // into columns by thin walls, and the gaps between them with diagonal
    // walls, a pin field or spinning blades; then may link two empty slots by
    // teleporters.
    void CreateWallPattern(float posMin, float posMax, int stepID, LevelStep* levelStep);
    // Fills one line [posYMin, posYMax]: one slot between each two successive
    // x limits, left to right, each with a gate, a bumper, a breakable wall or
    // nothing. posYMaxStep is the band's top (bumpers throw balls above it).
    void CreatObstacle(float posYMin, float posYMax, float posYMaxStep, const std::vector<float>& positionXLimitList,
                       bool canPutSub, bool canPutBumper, bool canPutBreakableWall, LevelStep* levelStep);
    // A line made of one gate that slides from side to side by itself.
    void CreateObstacleOscillate(float posYMin, float posYMax, bool canBeSub, LevelStep* levelStep);
    // A line made of one gate the player slides before pouring.
    void CreateObstacleMovable(float posYMin, float posYMax, bool canBeSub, LevelStep* levelStep);
    // A thin wall segment from posStart to posEnd.
    GameObject* CreatePatternWall(const Vector3& posStart, const Vector3& posEnd, float widthPatternWall,
                                  LevelStep* levelStep);
    // A field of pins in the gap [posYMin, posYMax]: three rows, set off so
    // that a ball bounces left or right at every pin.
    void CreatePatchinkoZone(float posYMin, float posYMax, float widthPole, int nbrColumn, int nbrLine,
                             LevelStep* levelStep);
    // Three spring-held blades across the gap [posYMin, posYMax].
    void CreateSpinnningBlades(float posYMin, float posYMax, LevelStep* levelStep);
    // Joins two of the step's empty slots (narrow enough) by teleporters.
    void CreateTeleporter(LevelStep* levelStep);
    // A breakable wall across a slot, with a ball goal from the record's list.
    void CreateBreakableWall(float posX, float posY, float widthWall);
    // The same wall carrying a prize (at most one per level).
    void CreateBreakableMystery(float posX, float posY, float widthWall);

    // Whether a hidden multiplier gate becomes a pit-stop bar in this level:
    // never while the pit-stop bar feature is off; otherwise on the first
    // level from FirstLevel on until a bar has been used, and then on every
    // LevelInterval-th level.
    static bool IsPitstopTime();

    float WidthLevel() const { return m_levelData.Width; }
    // The height of one step, S = H + T + B.
    float StepHeight() const { return m_heightBystep + m_heightTopGap + m_heightBottomGap; }

private:
    // Appends an entry for `object` to m_BuiltObjects (nothing when it is
    // null: a template the game lacks builds nothing) and returns it, or null.
    LevelBuiltObject* Record(LevelObjectKind kind, GameObject* object, const Vector3& position, const Vector2& size);
    // Both sliding lines: `gatePrefab` unless the gate is a subtractor.
    void CreateSlidingLine(float posYMin, float posYMax, bool canBeSub, LevelStep* levelStep, const Prefab* gatePrefab,
                           LevelObjectKind gateKind);
    void BuildBreakableWall(float posX, float posY, float widthWall, bool hasReward);
    // The interactive obstacles of one step: up to MaxNumberDeletable of its
    // deletable gates get their switch, and every movable gate learns its step.
    void PickInteractiveObstacles(GameObject* stepObject, int stepID);

    int m_StepBeingBuilt = -1;  // the step new entries of m_BuiltObjects belong to
};
