#include "game/level/LGS_Procedural.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/Cohort.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/FeatureManager.h"
#include "game/core/GameManager.h"
#include "game/core/Progression.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/FinalBallBucket.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelStep.h"
#include "game/level/PatternGeometry.h"

LGS_Procedural::LGS_Procedural(LevelManager* manager, const LevelData& levelData,
                               const LevelPrefabConfig& prefabConfig, const LevelGlobalInfoConfig& globalInfo)
    : LGS_Procedural(manager, levelData, prefabConfig, globalInfo, LevelLocalInfoConfig{}) {}

LGS_Procedural::LGS_Procedural(LevelManager* manager, const LevelData& levelData,
                               const LevelPrefabConfig& prefabConfig, const LevelGlobalInfoConfig& globalInfo,
                               const LevelLocalInfoConfig& localInfo)
    : m_Manager(manager),
      m_levelData(levelData),
      m_PrefabConfig(prefabConfig),
      m_LevelGlobalInfoConfig(globalInfo),
      m_LevelLocalInfoConfig(localInfo) {}

namespace {
GameManager* Game() { return FindObjectOfType<GameManager>(); }
}  // namespace

LevelInfo LGS_Procedural::CreatLevel() {
    numberOfRewardWalls = 0;
    m_BuiltObjects.clear();
    LevelInfo info;

    m_widthLevel = m_levelData.Width;
    m_heightBystep = m_levelData.HeightByStep;
    m_heightTopGap = m_levelData.HeightTopGap;
    m_heightBottomGap = m_levelData.HeightBottomGap;

    NumberOfStep = m_levelData.NbrStep.ValueInRange();
    info.NumberOfStep = NumberOfStep;

    GameManager* game = Game();
    if (game) game->m_LevelStepList.clear();

    GameObject* level = GameObject::Create("Level");

    const PitStopConfig& pit = RemoteConfigLoader::PitStopConfig;
    for (int k = 0; k < NumberOfStep; ++k) {
        bool addPitStop = pit.Enabled && ((k == 0 && pit.ShowOnFirst) || (k == 1 && pit.ShowOnSecond));
        CreateStep(k, k == NumberOfStep - 1, level, addPitStop);
    }

    // A panel behind the whole level, reaching well below its last step.
    const float W = m_widthLevel, H = m_heightBystep, T = m_heightTopGap;
    const float fondY = -(2.f * T + H) * static_cast<float>(NumberOfStep) - 100.f;
    m_StepBeingBuilt = -1;
    GameObject* fond = m_Manager->Instantiation(m_PrefabConfig.m_Fond, Vector3(0.f, fondY, 0.75f),
                                                Quaternion::identity(), level->transform());
    if (fond) fond->transform()->SetLocalScale(Vector3(W, -fondY, 1.f));
    Record(LevelObjectKind::Fond, fond, Vector3(0.f, fondY, 0.75f), Vector2(W, -fondY));

    BallBucket* firstCup = game && !game->m_BallBucketList.empty() ? game->m_BallBucketList.front() : nullptr;
    if (firstCup) firstCup->m_IsReceiving = true;
    if (game) game->NbActiveBall = 0;

    // The first balls drop into cup 0 while the menu shows; their arrival
    // begins step 0.
    if (firstCup) {
        BallManager* balls = FindObjectOfType<BallManager>();
        for (int i = 0; i < m_LevelGlobalInfoConfig.m_NbrFirstBalls; ++i) {
            Vector3 p = firstCup->transform()->position();
            float r = Random::Range(-0.5f, 0.5f);
            BallRequest request;
            request.Pos = Vector3(p.x + r, p.y + m_LevelGlobalInfoConfig.m_RadiusBall * static_cast<float>(i) + 1.f, p.z);
            if (balls) balls->RequestBall(request);
        }
    }

    if (game) game->UpdateGoal(m_LevelGlobalInfoConfig.m_NbrFirstBalls);

    info.Level = level;
    info.BuiltObjects = m_BuiltObjects;
    return info;
}

void LGS_Procedural::CreateStep(int stepID, bool isLastStep, GameObject* level, bool addPitStop) {
    GameManager* game = Game();
    GameObject* stepObject = m_Manager->Instantiation(m_PrefabConfig.m_LevelStepObject, Vector3::zero(),
                                                      Quaternion::identity(), level->transform());
    if (!stepObject) return;
    LevelStep* step = stepObject->GetComponent<LevelStep>();
    if (!step) step = stepObject->AddComponent<LevelStep>();
    step->m_Width = m_widthLevel;
    step->m_PosYMax = -StepHeight() * static_cast<float>(stepID);
    step->m_PosYMin = step->m_PosYMax - m_heightBystep - m_heightTopGap - m_heightBottomGap;
    m_StepBeingBuilt = stepID;
    Record(LevelObjectKind::Step, stepObject, Vector3(0.f, step->m_PosYMax, 0.f),
           Vector2(m_widthLevel, step->m_PosYMax - step->m_PosYMin));

    // With this cohort the last step has no slides: its balls fall straight
    // into the final bucket.
    std::array<GameObject*, 2> glissieres{nullptr, nullptr};
    if (!(isLastStep && Cohort::Is(Cohort::AB_BreakableWallEnding))) {
        glissieres[0] = CreateGlissiere(1.f, step);
        glissieres[1] = CreateGlissiere(-1.f, step);
    }

    // The pit stop, when there is one, stands by the right wall.
    CreateBorder(-1.f, step, false);
    CreateBorder(1.f, step, addPitStop);

    float y = step->m_PosYMax;
    if (stepID >= 1) {
        // Balls shrink just before they land in this step's cup; the balls
        // that miss it are caught below it.
        Record(LevelObjectKind::BallShrinker,
               m_Manager->Instantiation(m_PrefabConfig.m_BallShrinkerPrefab, Vector3(0.f, y + 3.f, 0.f),
                                        Quaternion::identity(), stepObject->transform()),
               Vector3(0.f, y + 3.f, 0.f), Vector2::zero());
        if (!Cohort::Is(Cohort::AB_PreviousVersion))
            Record(LevelObjectKind::DestroyLostBall,
                   m_Manager->Instantiation(m_PrefabConfig.m_DestroyLostBall, Vector3(0.f, y - 5.f, 0.f),
                                            Quaternion::identity(), nullptr),
                   Vector3(0.f, y - 5.f, 0.f), Vector2::zero());
    } else {
        y -= kFirstCupDrop;
    }

    BallBucket* cup = CreateBucket(Vector3(0.f, y, 0.f), stepObject->transform());
    if (cup && game) game->m_BallBucketList.push_back(cup);

    m_levelPatternEmptySlotList.clear();
    CreateWallPattern(step->m_PosYMin + m_heightBottomGap + 2.f, step->m_PosYMax - m_heightTopGap - 3.f, stepID, step);
    m_StepBeingBuilt = stepID;

    // With interactive obstacles on, some of the band's gates get a switch
    // that deletes them and the movable lines learn their step. Those gates'
    // switches and handles come with the interactive obstacles; while the
    // feature is off (its default, and the gate asked here) no step has
    // any, and nothing is drawn.

    if (isLastStep) {
        const bool pachinko = RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding;
        m_Manager->EndingType = pachinko ? "Pachinko" : "Normal";
        const Prefab* ending = pachinko ? m_PrefabConfig.m_PachinkoEnding : m_PrefabConfig.m_FinalBucketObject;
        GameObject* bucketObject = m_Manager->Instantiation(ending, Vector3(0.f, step->m_PosYMin, 0.f),
                                                            Quaternion::identity(), stepObject->transform());
        Record(LevelObjectKind::FinalBallBucket, bucketObject, Vector3(0.f, step->m_PosYMin, 0.f),
               Vector2(m_LevelGlobalInfoConfig.m_LargeurBucket, m_LevelGlobalInfoConfig.m_HauteurBucket));
        ::FinalBallBucket* bucket = bucketObject ? bucketObject->GetComponent<::FinalBallBucket>() : nullptr;
        m_Manager->FinalBallBucket = bucket;
        if (bucket)
            bucket->Init(m_LevelGlobalInfoConfig.m_LargeurBucket, m_LevelGlobalInfoConfig.m_HauteurBucket, glissieres);
        Record(LevelObjectKind::BallShrinker,
               m_Manager->Instantiation(m_PrefabConfig.m_BallShrinkerPrefab, Vector3(0.f, step->m_PosYMin + 3.f, 0.f),
                                        Quaternion::identity(), stepObject->transform()),
               Vector3(0.f, step->m_PosYMin + 3.f, 0.f), Vector2::zero());
    }

    if (game) game->AddLevelStep(step);
}

GameObject* LGS_Procedural::CreateGlissiere(float sign, LevelStep* levelStep) {
    // A straight ramp from just outside the next cup's rim up to the wall.
    Vector3 a(sign * (m_LevelGlobalInfoConfig.m_LargeurBucket / 2.f + 0.1f), levelStep->m_PosYMin, 0.f);
    Vector3 e(sign * m_widthLevel / 2.f, levelStep->m_PosYMin + m_heightBottomGap, 0.f);
    GameObject* slide =
        m_Manager->Instantiation(m_PrefabConfig.m_Glisiere, a, Quaternion::identity(), levelStep->transform());
    if (LevelBuiltObject* entry = Record(LevelObjectKind::Glisiere, slide, a, Vector2(1.f, (e - a).magnitude()))) {
        entry->IsSegment = true;
        entry->End = e;
    }
    if (!slide) return nullptr;
    Vector3 d = e - a;
    slide->transform()->SetLocalScale(Vector3(-sign, d.magnitude(), 1.f));
    // Turn it about z so that its up axis points from a to e.
    float angle = std::atan2(-d.x, d.y) * Mathf::Rad2Deg;
    slide->transform()->SetRotation(Quaternion::Euler(0.f, 0.f, angle));
    return slide;
}

void LGS_Procedural::CreateBorder(float sign, LevelStep* levelStep, bool addPitStop) {
    Vector3 at(sign * m_widthLevel / 2.f, levelStep->m_PosYMin, 0.f);
    GameObject* wall =
        m_Manager->Instantiation(m_PrefabConfig.m_Wall, at, Quaternion::identity(), levelStep->transform());
    if (wall) wall->transform()->SetLocalScale(Vector3(1.f, StepHeight(), 1.f));
    Record(LevelObjectKind::Wall, wall, at, Vector2(1.f, StepHeight()));
    if (addPitStop) {
        const Vector3 pitAt(at.x - 1.25f, at.y + 22.f, at.z - 1.f);
        Record(LevelObjectKind::PitStop,
               m_Manager->Instantiation(m_PrefabConfig.m_pitStopObject, pitAt, Quaternion::identity(),
                                        levelStep->transform()),
               pitAt, Vector2::zero());
    }
}

BallBucket* LGS_Procedural::CreateBucket(const Vector3& position, Transform* parent) {
    GameObject* cupObject = m_Manager->Instantiation(m_PrefabConfig.m_BucketObject, position, Quaternion::identity(), parent);
    Record(LevelObjectKind::BallBucket, cupObject, position,
           Vector2(m_LevelGlobalInfoConfig.m_LargeurBucket, m_LevelGlobalInfoConfig.m_HauteurBucket));
    BallBucket* cup = cupObject ? cupObject->GetComponent<BallBucket>() : nullptr;
    if (cup) cup->Init(m_LevelGlobalInfoConfig.m_LargeurBucket, m_LevelGlobalInfoConfig.m_HauteurBucket);
    return cup;
}


void LGS_Procedural::CreateWallPattern(float posMin, float posMax, int stepID, LevelStep* levelStep) {
    // The band's gates come with the obstacles; until they land the band is
    // left open and only its working state starts afresh.
    m_nbrSubCreatedInThisStep = 0;
    m_nbrMysteryCreatedInThisStep = 0;
    m_levelPatternEmptySlotList.clear();
    (void)posMin;
    (void)posMax;
    (void)stepID;
    (void)levelStep;
}

LevelBuiltObject* LGS_Procedural::Record(LevelObjectKind kind, GameObject* object, const Vector3& position,
                                         const Vector2& size) {
    if (!object) return nullptr;
    LevelBuiltObject e;
    e.Kind = kind;
    e.Step = m_StepBeingBuilt;
    e.Position = position;
    e.Size = size;
    e.Object = object;
    m_BuiltObjects.push_back(e);
    return &m_BuiltObjects.back();
}
