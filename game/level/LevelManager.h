// Scene singleton that owns the level catalogue. On every menu entry it
// chooses the LevelData record of the stored level number, has the
// procedural generator build the level, keeps what was built and announces
// it. It also tells the rest of the game the level's geometry (width, half
// the visible width), its final bucket and kind of ending, finds free spots
// inside a step, and tops up the player's cup with extra balls.
//
// The catalogue comes from assets/levels.json; when that file is broken no
// level is built and the error says what is wrong.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/foundation/SingletonMB.h"
#include "game/level/LevelData.h"
#include "game/level/LevelGenerationSystem.h"
#include "game/level/LevelGlobalInfoConfig.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelPrefabConfig.h"

class Camera;
class FinalBallBucket;
class GameManager;
class LevelCatalogue;
class LevelStep;

class LevelManager : public SingletonMB<LevelManager> {
public:
    Event<const LevelInfo&> OnLevelCreated;

    std::unique_ptr<LevelGenerationSystem> m_LevelGenerationSystem;
    LevelPrefabConfig m_LevelPrefabConfig;
    LevelGlobalInfoConfig m_LevelGlobalInfoConfig;
    std::vector<LevelData> m_allPlayableLevel;
    std::vector<LevelData> m_specialLevel;
    LevelData m_specialLevel2;
    LevelData m_bonusLevelData;
    LevelData m_biggerLevelData;
    LevelData m_levelData;
    int m_currentLevelIndex = 0;
    LevelInfo CurrentLevelInfo;
    GameManager* m_GameManager = nullptr;
    float m_LargeurBucket = 3.f;
    float m_widthPatternWall = 0.5f;
    float HalfScreenWidth = 0.f;  // world x of the right screen edge
    ::FinalBallBucket* FinalBallBucket = nullptr;
    std::string EndingType = "Normal";

    // Builds the level of the stored level number and raises OnLevelCreated.
    void CreateNewLevel();
    // The record the stored level number plays (null when none applies).
    const LevelData* CurrentLevelData();
    // The default record's width, or the bigger record's when that variant is on.
    float WidthLevel() const;

    // Every object of the level is made here: a copy of `prefab` at a world
    // pose, under `parent` when given. Null when the template is missing.
    GameObject* Instantiation(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                              Transform* parent = nullptr);
    template <class T>
    T* Instantiation(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                     Transform* parent = nullptr) {
        GameObject* g = Instantiation(prefab, position, rotation, parent);
        return g ? g->GetComponent<T>() : nullptr;
    }

    // After 0.5 s, adds `nbrBalls` to the held cup and gives the player control
    // back. `isInterStepReward` is accepted and not used.
    void AddMoreBalls(int nbrBalls, bool isInterStepReward);
    // A free spot inside the step: true and a point whose radius-1 circle
    // touches no wall, or false and the zero vector.
    bool TryFindEmptyPosition(LevelStep* levelStep, Vector3& position);

    // Whether the catalogue loaded; when false no level can be built.
    bool HasCatalogue() const { return m_HasCatalogue; }
    // Computes HalfScreenWidth from the scene's camera (first one found).
    void UpdateHalfScreenWidth();

    void Awake() override;
    void LateUpdate() override;

private:
    Routine AddMoreBallsSequence(int nbrBalls, bool isInterStepReward);
    void ResolvePrefabs();
    // The templates a level cannot be built without that are missing ("" when all are there).
    std::string MissingRequiredPrefabs() const;
    void FitCamera(float levelWidth);

    bool m_HasCatalogue = false;
    std::vector<std::pair<std::string, std::string>> m_PrefabNames;
    int m_ScreenWidth = 0, m_ScreenHeight = 0;
};
