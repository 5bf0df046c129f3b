/*
 * Generates a level from its data record by placing prefabs step by step from top to bottom.
 * CreatLevel draws the number of steps and calls CreateStep for each, which sets up the frame, cup
 * and slides and then has CreateWallPattern fill the band between the gaps. That method cuts the
 * band into lines, passes each to CreatObstacle or CreateSlidingLine, and may join lines with
 * walls, pins or blades. Placed objects go through Record, which tags them with m_StepBeingBuilt,
 * so that member must be right before anything is placed. The random draws share one sequence, so
 * moving one changes everything after it.
 */
#include "game/level/LGS_Procedural.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/Cohort.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/Progression.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/FinalBallBucket.h"
#include "game/gameplay/obstacles/BreakableWall.h"
#include "game/gameplay/obstacles/Bumper.h"
#include "game/gameplay/obstacles/Deletable.h"
#include "game/gameplay/obstacles/Movable.h"
#include "game/gameplay/obstacles/PitstopController.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/PatternWall.h"
#include "game/gameplay/obstacles/SpinningBlades.h"
#include "game/gameplay/obstacles/Substractor.h"
#include "game/gameplay/obstacles/Teleporter.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelStep.h"
#include "game/level/PatternGeometry.h"
#include "game/run/GameManager.h"

// Uses a default LevelLocalInfoConfig, which then supplies the pattern wall width and the ratio
// used to divide the band.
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
// Searches anew on each call and may find nothing. The callers here test the result, so a level
// can be built without a game manager.
GameManager* Game() { return FindObjectOfType<GameManager>(); }
}  // namespace

// Clears what an earlier build left in this object, then builds the steps, the back panel and the
// first balls. The level sizes are copied into members first because the helpers read them from
// there.
LevelInfo LGS_Procedural::CreatLevel() {
    // Counted over the whole level and not per step, so it is reset here and nowhere else during
    // the build.
    numberOfRewardWalls = 0;
    m_BuiltObjects.clear();
    LevelInfo info;

    m_widthLevel = m_levelData.Width;
    m_heightBystep = m_levelData.HeightByStep;
    m_heightTopGap = m_levelData.HeightTopGap;
    m_heightBottomGap = m_levelData.HeightBottomGap;

    // Drawn once and kept, because the loop, the last-step test and the height of the back panel
    // must all agree on it.
    NumberOfStep = m_levelData.NbrStep.ValueInRange();
    info.NumberOfStep = NumberOfStep;

    GameManager* game = Game();
    // Emptied before the loop, since each finished step is handed to the game manager through
    // AddLevelStep.
    if (game) game->m_LevelStepList.clear();

    GameObject* level = GameObject::Create("Level");

    const PitStopConfig& pit = RemoteConfigLoader::PitStopConfig;
    for (int k = 0; k < NumberOfStep; ++k) {
        // Just the first two steps can have a pit stop, each under its own switch; from k = 2 on
        // this is false.
        bool addPitStop = pit.Enabled && ((k == 0 && pit.ShowOnFirst) || (k == 1 && pit.ShowOnSecond));
        CreateStep(k, k == NumberOfStep - 1, level, addPitStop);
    }

    // A panel behind the whole level, reaching well below its last step.
    const float W = m_widthLevel, H = m_heightBystep, T = m_heightTopGap;
    // With T = 10, H = 30 and three steps this is -(20 + 30) * 3 - 100 = -250, and the panel is
    // scaled to 250, the distance from y 0 down to that point.
    const float fondY = -(2.f * T + H) * static_cast<float>(NumberOfStep) - 100.f;
    // The panel belongs to no step, and -1 says so in its record.
    m_StepBeingBuilt = -1;
    GameObject* fond = m_Manager->Instantiation(m_PrefabConfig.m_Fond, Vector3(0.f, fondY, 0.75f),
                                                Quaternion::identity(), level->transform());
    if (fond) fond->transform()->SetLocalScale(Vector3(W, -fondY, 1.f));
    Record(LevelObjectKind::Fond, fond, Vector3(0.f, fondY, 0.75f), Vector2(W, -fondY));

    BallBucket* firstCup = game && !game->m_BallBucketList.empty() ? game->m_BallBucketList.front() : nullptr;
    // Opens the first cup before balls are requested above it.
    if (firstCup) firstCup->m_IsReceiving = true;
    if (game) game->NbActiveBall = 0;

    // The first balls drop into cup 0 while the menu shows; their arrival
    // begins step 0.
    if (firstCup) {
        BallManager* balls = FindObjectOfType<BallManager>();
        for (int i = 0; i < m_LevelGlobalInfoConfig.m_NbrFirstBalls; ++i) {
            Vector3 p = firstCup->transform()->position();
            // Drawn for each ball even when there is no ball manager, so the number of draws does
            // not depend on one being present. The shift of up to half a unit keeps the balls from
            // forming a straight column.
            float r = Random::Range(-0.5f, 0.5f);
            BallRequest request;
            // Each ball starts one radius above the one before: with a radius of 0.2 the first
            // three stand 1, 1.2 and 1.4 above the cup.
            request.Pos = Vector3(p.x + r, p.y + m_LevelGlobalInfoConfig.m_RadiusBall * static_cast<float>(i) + 1.f, p.z);
            if (balls) balls->RequestBall(request);
        }
    }

    if (game) game->UpdateGoal(m_LevelGlobalInfoConfig.m_NbrFirstBalls);

    info.Level = level;
    // Handed over after the last Record call, so the list holds the steps, the panel and
    // everything in between.
    info.BuiltObjects = m_BuiltObjects;
    return info;
}

// Builds one step: frame, slides, borders, cup, obstacle band and, on the last step, the ending.
// It relies on the sizes CreatLevel has copied into the members. If the step object cannot be made
// it returns before any draw, and the step is left out of the game manager's list.
void LGS_Procedural::CreateStep(int stepID, bool isLastStep, GameObject* level, bool addPitStop) {
    GameManager* game = Game();
    GameObject* stepObject = m_Manager->Instantiation(m_PrefabConfig.m_LevelStepObject, Vector3::zero(),
                                                      Quaternion::identity(), level->transform());
    if (!stepObject) return;
    LevelStep* step = stepObject->GetComponent<LevelStep>();
    // The prefab may come without the component, and the rest of the method needs one.
    if (!step) step = stepObject->AddComponent<LevelStep>();
    step->m_Width = m_widthLevel;
    // Step 0 starts at y 0 and later steps go down: with a StepHeight of 50, step 2 starts at
    // -100.
    step->m_PosYMax = -StepHeight() * static_cast<float>(stepID);
    // The step covers its top gap, its band and its bottom gap: with 10, 30 and 8, the bottom lies
    // 48 below the top.
    step->m_PosYMin = step->m_PosYMax - m_heightBystep - m_heightTopGap - m_heightBottomGap;
    m_StepBeingBuilt = stepID;
    // CreateWallPattern later looks for this record by kind and step to write the line and column
    // counts into it, so it has to exist before the band is built.
    Record(LevelObjectKind::Step, stepObject, Vector3(0.f, step->m_PosYMax, 0.f),
           Vector2(m_widthLevel, step->m_PosYMax - step->m_PosYMin));

    // With this cohort the last step has no slides: its balls fall straight
    // into the final bucket.
    std::array<GameObject*, 2> glissieres{nullptr, nullptr};
    if (!(isLastStep && Cohort::Is(Cohort::AB_BreakableWallEnding))) {
        // The right slide goes first and the left second, and the final bucket's Init receives the
        // array in that order. Entries stay null when the slides are left out or could not be
        // made.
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
        // Placed without a parent, unlike the shrinker above it, so it does not belong to the
        // step's hierarchy.
        if (!Cohort::Is(Cohort::AB_PreviousVersion))
            Record(LevelObjectKind::DestroyLostBall,
                   m_Manager->Instantiation(m_PrefabConfig.m_DestroyLostBall, Vector3(0.f, y - 5.f, 0.f),
                                            Quaternion::identity(), nullptr),
                   Vector3(0.f, y - 5.f, 0.f), Vector2::zero());
    } else {
        // Step 0 has no step above it that feeds its cup. The lowered y is used for the cup alone
        // and does not move the band.
        y -= kFirstCupDrop;
    }

    BallBucket* cup = CreateBucket(Vector3(0.f, y, 0.f), stepObject->transform());
    // Steps are built in order, so cups are appended in order too, and CreatLevel takes the front
    // of this list as the first cup.
    if (cup && game) game->m_BallBucketList.push_back(cup);

    m_levelPatternEmptySlotList.clear();
    // The band keeps 2 units clear of the bottom gap and 3 of the top gap. With a top at 0, a band
    // of 30 and gaps of 10, it runs from -38 to -13, which is 25 units high.
    CreateWallPattern(step->m_PosYMin + m_heightBottomGap + 2.f, step->m_PosYMax - m_heightTopGap - 3.f, stepID, step);
    m_StepBeingBuilt = stepID;

    // With interactive obstacles on, some of the band's gates get a switch
    // that deletes them and the movable lines learn their step. Its draws
    // are taken only then, so a level without them is the same for a seed.
    if (RemoteConfigLoader::InteractiveObstacleConfig.IsEnabledAndGameCountIsEnough())
        PickInteractiveObstacles(stepObject, stepID);

    if (isLastStep) {
        // The flag picks both the name stored in EndingType and the prefab placed below. Either
        // prefab is recorded as a FinalBallBucket.
        const bool pachinko = RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding;
        m_Manager->EndingType = pachinko ? "Pachinko" : "Normal";
        const Prefab* ending = pachinko ? m_PrefabConfig.m_PachinkoEnding : m_PrefabConfig.m_FinalBucketObject;
        GameObject* bucketObject = m_Manager->Instantiation(ending, Vector3(0.f, step->m_PosYMin, 0.f),
                                                            Quaternion::identity(), stepObject->transform());
        Record(LevelObjectKind::FinalBallBucket, bucketObject, Vector3(0.f, step->m_PosYMin, 0.f),
               Vector2(m_LevelGlobalInfoConfig.m_LargeurBucket, m_LevelGlobalInfoConfig.m_HauteurBucket));
        ::FinalBallBucket* bucket = bucketObject ? bucketObject->GetComponent<::FinalBallBucket>() : nullptr;
        // Assigned even when null, so the manager does not go on pointing at the bucket of an
        // earlier level.
        m_Manager->FinalBallBucket = bucket;
        if (bucket)
            bucket->Init(m_LevelGlobalInfoConfig.m_LargeurBucket, m_LevelGlobalInfoConfig.m_HauteurBucket, glissieres);
        // The last step's balls get a shrinker 3 units above the ending, the same height as over
        // the cups of the later steps.
        Record(LevelObjectKind::BallShrinker,
               m_Manager->Instantiation(m_PrefabConfig.m_BallShrinkerPrefab, Vector3(0.f, step->m_PosYMin + 3.f, 0.f),
                                        Quaternion::identity(), stepObject->transform()),
               Vector3(0.f, step->m_PosYMin + 3.f, 0.f), Vector2::zero());
    }

    // Comes last, so the game manager receives a step whose contents are already in place.
    if (game) game->AddLevelStep(step);
}

GameObject* LGS_Procedural::CreateGlissiere(float sign, LevelStep* levelStep) {
    // A straight ramp from just outside the next cup's rim up to the wall.
    Vector3 a(sign * (m_LevelGlobalInfoConfig.m_LargeurBucket / 2.f + 0.1f), levelStep->m_PosYMin, 0.f);
    // The sign picks the side, 1 for right and -1 for left. With a bucket 4 wide and a level 20
    // wide, the right slide runs from x = 2.1 at the step's bottom to x = 10 at the top of the
    // bottom gap.
    Vector3 e(sign * m_widthLevel / 2.f, levelStep->m_PosYMin + m_heightBottomGap, 0.f);
    GameObject* slide =
        m_Manager->Instantiation(m_PrefabConfig.m_Glisiere, a, Quaternion::identity(), levelStep->transform());
    if (LevelBuiltObject* entry = Record(LevelObjectKind::Glisiere, slide, a, Vector2(1.f, (e - a).magnitude()))) {
        entry->IsSegment = true;
        entry->End = e;
    }
    if (!slide) return nullptr;
    Vector3 d = e - a;
    // The length goes into the y scale, because y is the axis turned onto the slope below. The
    // negative sign in x mirrors the slide between the two sides.
    slide->transform()->SetLocalScale(Vector3(-sign, d.magnitude(), 1.f));
    // Turn it about z so that its up axis points from a to e.
    float angle = std::atan2(-d.x, d.y) * Mathf::Rad2Deg;
    slide->transform()->SetRotation(Quaternion::Euler(0.f, 0.f, angle));
    return slide;
}

// Places one side wall at the step's bottom edge. Its height is StepHeight, the same distance that
// separates the tops of two steps, so the walls of neighbouring steps line up without gaps or
// overlap.
void LGS_Procedural::CreateBorder(float sign, LevelStep* levelStep, bool addPitStop) {
    Vector3 at(sign * m_widthLevel / 2.f, levelStep->m_PosYMin, 0.f);
    GameObject* wall =
        m_Manager->Instantiation(m_PrefabConfig.m_Wall, at, Quaternion::identity(), levelStep->transform());
    if (wall) wall->transform()->SetLocalScale(Vector3(1.f, StepHeight(), 1.f));
    Record(LevelObjectKind::Wall, wall, at, Vector2(1.f, StepHeight()));
    if (addPitStop) {
        // The shift is a fixed 1.25 to the left, which points into the level from the right wall
        // only. CreateStep therefore asks for a pit stop with sign 1 alone; on the left wall it
        // would stand outside.
        const Vector3 pitAt(at.x - 1.25f, at.y + 22.f, at.z - 1.f);
        Record(LevelObjectKind::PitStop,
               m_Manager->Instantiation(m_PrefabConfig.m_pitStopObject, pitAt, Quaternion::identity(),
                                        levelStep->transform()),
               pitAt, Vector2::zero());
    }
}

// Returns null when the object or its BallBucket component is missing. An object without the
// component is still recorded, but the caller then adds no cup to the game's list.
BallBucket* LGS_Procedural::CreateBucket(const Vector3& position, Transform* parent) {
    GameObject* cupObject = m_Manager->Instantiation(m_PrefabConfig.m_BucketObject, position, Quaternion::identity(), parent);
    Record(LevelObjectKind::BallBucket, cupObject, position,
           Vector2(m_LevelGlobalInfoConfig.m_LargeurBucket, m_LevelGlobalInfoConfig.m_HauteurBucket));
    BallBucket* cup = cupObject ? cupObject->GetComponent<BallBucket>() : nullptr;
    if (cup) cup->Init(m_LevelGlobalInfoConfig.m_LargeurBucket, m_LevelGlobalInfoConfig.m_HauteurBucket);
    return cup;
}

// ---------------------------------------------------------------------------
// The obstacle band. The order of the draws below is part of the level's
// recipe: a seeded source rebuilds the same level only while every draw
// stays where it is, also the ones whose answer is not used.

void LGS_Procedural::CreateWallPattern(float posMin, float posMax, int stepID, LevelStep* levelStep) {
    m_StepBeingBuilt = stepID;
    const LevelData& data = m_levelData;
    const float W = m_widthLevel;
    const float R = m_LevelLocalInfoConfig.m_RatioHauteurMultiplicateurBifurcetion;
    const float pw = m_LevelLocalInfoConfig.m_widthPatternWall;

    // Lines are drawn before columns, and both hold for the whole band. Swapping the two would
    // give a different level for the same seed.
    const int L = data.NbrLine.ValueInRange();
    const int C = data.NbrColumn.ValueInRange();
    // Searches from the end because the step's own record was added recently. Without such a
    // record the counts are simply not stored.
    for (auto it = m_BuiltObjects.rbegin(); it != m_BuiltObjects.rend(); ++it)
        if (it->Kind == LevelObjectKind::Step && it->Step == stepID) {
            it->Lines = L;
            it->Columns = C;
            break;
        }

    // These two limits apply per step, across all its lines, so they are reset here and not in
    // CreatObstacle.
    m_nbrSubCreatedInThisStep = 0;
    m_nbrMysteryCreatedInThisStep = 0;
    m_levelPatternEmptySlotList.clear();

    const bool previousVersion = Cohort::Is(Cohort::AB_PreviousVersion);
    // The height of the gap under a line. Below, a gap reaches from yB down to yB - u, where the
    // connecting walls end.
    const float u = PatternGeometry::GapHeight(posMin, posMax, L, R);

    for (int i = 0; i < L; ++i) {
        const PatternGeometry::Line line = PatternGeometry::LineSpan(posMax, u, R, i);
        const float yB = line.yB, yT = line.yT;

        // The first line is always a row of fixed gates, so the pour meets
        // something it can read before anything moves.
        bool oscillate = false, movable = false;
        if (i >= 1) oscillate = Random::value() < data.RatioOscillate;
        // This draw is taken even when the line already oscillates, and oscillate then wins in the
        // branch below. Skipping it in that case would shift every later draw.
        if (i >= 1 && RemoteConfigLoader::InteractiveObstacleConfig.IsEnabledAndGameCountIsEnough())
            movable = Random::value() < RemoteConfigLoader::InteractiveObstacleConfig.MovableRatio;

        // Column walls. A sliding line keeps its boundaries (the gap below
        // continues them) but gets no wall to slide through.
        std::vector<int> boundaries;
        // C columns have C - 1 boundaries between them: with C = 4, j runs over 0, 1 and 2. A
        // single column has none, and the line becomes one slot.
        for (int j = 0; j <= C - 2; ++j) {
            if (Random::value() < data.RatioVerticalWall) {
                boundaries.push_back(j);
                if (!oscillate && !movable) {
                    const float x = PatternGeometry::ColumnBoundary(W, C, j);
                    CreatePatternWall(Vector3(x, yB, 0.f), Vector3(x, yT, 0.f), pw, levelStep);
                }
            }
        }

        const bool canPutSub = stepID > 0;  // the first step only ever adds balls
        if (oscillate) {
            CreateObstacleOscillate(yB, yT, canPutSub, levelStep);
        } else if (movable) {
            CreateObstacleMovable(yB, yT, canPutSub, levelStep);
        } else {
            // The edges of the slots, from left wall to right wall. They must rise, because
            // CreatObstacle takes the difference of two neighbours as a slot width. Two boundaries
            // give three slots; none gives one slot as wide as the level.
            std::vector<float> limits;
            limits.push_back(-W / 2.f);
            for (int j : boundaries) limits.push_back(PatternGeometry::ColumnBoundary(W, C, j));
            limits.push_back(W / 2.f);
            // Only the last line throws, so a thrown ball never skips a line
            // of its own step; the first step may be kept free of bumpers.
            const bool canPutBumper = i == L - 1 && (stepID != 0 || !data.DontPutBumperOnFirstStep);
            CreatObstacle(yB, yT, posMax, limits, canPutSub, canPutBumper, !previousVersion, levelStep);
        }

        // The last line has nothing below it in the band to connect to.
        if (i >= L - 1) continue;

        // The gap below the line: in a two-line band it may be a pin field or
        // a row of blades; otherwise the line's walls may run on, straight or
        // one column aside, into the next line.
        bool specialGap = false;
        if (!previousVersion) {
            // Drawn before the line count is tested, so a band of three or more lines also takes
            // this draw without using it.
            const float r = Random::value();
            if (L <= 2 && r < data.RatioVariousBifurcation) {
                specialGap = true;
                // A second draw picks between pins and blades. It is taken just for a special gap.
                if (Random::value() <= data.RatioPatchinko)
                    CreatePatchinkoZone(yB - u, yB, pw, C, C - 1, levelStep);
                else
                    CreateSpinnningBlades(yB - u, yB, levelStep);
            }
        }
        // Pins or blades take up the whole gap, so no connecting walls are placed there and their
        // draws are not taken.
        if (specialGap) continue;

        // Holds the boundaries where connecting walls have ended in this gap. The -1 stands for no
        // wall yet and lets back() be read before the first one is placed.
        std::vector<int> taken{-1};
        for (int j : boundaries) {
            // Each boundary of the line draws once, and on a miss its wall stops at the bottom of
            // the line.
            if (!(Random::value() < data.RatioBifurcation)) continue;
            const std::vector<int> candidates = PatternGeometry::DiagonalCandidates(j, taken.back(), C);
            // With no boundary left to run to, the wall is dropped without a further draw.
            if (candidates.empty()) continue;
            const int l = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
            taken.push_back(l);
            CreatePatternWall(Vector3(PatternGeometry::ColumnBoundary(W, C, j), yB, 0.f),
                              Vector3(PatternGeometry::ColumnBoundary(W, C, l), yB - u, 0.f), pw, levelStep);
        }
    }

    if (!previousVersion) {
        // The draw stands before the slot test so that it is taken however many slots stayed
        // empty. CreateTeleporter applies a width test of its own and may still place nothing.
        if (Random::value() < data.RatioTeleporter && m_levelPatternEmptySlotList.size() >= 2) CreateTeleporter(levelStep);
    }
}

// Goes through the slots from left to right and decides for each whether it holds something,
// whether that is hidden, and what it is. The subtracting branch gives a breakable wall or a
// subtractor, the other a bumper or a multiplier. The canPut arguments are local copies that are
// cleared once used, so a line gets at most one breakable wall and one bumper.
void LGS_Procedural::CreatObstacle(float posYMin, float posYMax, float posYMaxStep,
                                   const std::vector<float>& positionXLimitList, bool canPutSub, bool canPutBumper,
                                   bool canPutBreakableWall, LevelStep* levelStep) {
    const LevelData& data = m_levelData;
    const float W = m_widthLevel;
    const float y = (posYMin + posYMax) / 2.f;
    const float h = 0.4f * (posYMax - posYMin);
    // A slot wider than two thirds of the field is too wide for anything but
    // a multiplier gate: a subtractor or bumper there could not be avoided.
    const float wideSlot = 0.66f * W;
    const bool previousVersion = Cohort::Is(Cohort::AB_PreviousVersion);
    Transform* stepParent = levelStep ? levelStep->transform() : nullptr;

    int remaining = data.NbrMaxObstacleByLine;
    for (size_t s = 0; s + 1 < positionXLimitList.size(); ++s) {
        const float w = positionXLimitList[s + 1] - positionXLimitList[s];
        const float x = (positionXLimitList[s] + positionXLimitList[s + 1]) / 2.f;

        // Once the line's quota is used up the draw is skipped, and the remaining slots go to the
        // empty list.
        const bool hasObstacle = remaining > 0 && Random::value() < data.RatioObstacle;
        if (!hasObstacle) {
            // Empty slots are kept for CreateTeleporter, which needs their centre and size. Lines
            // with a sliding gate add none.
            m_levelPatternEmptySlotList.push_back({Vector3(x, y, 0.f), Vector2(w, h)});
            continue;
        }

        bool hidden = false;
        if (!previousVersion && m_nbrMysteryCreatedInThisStep < data.NbrMaxMysteryByStep) {
            // The draw comes before the width test, so a slot that is too wide uses up the same
            // number of draws as a narrow one.
            if (Random::value() < data.RatioMystery && w < wideSlot) {
                hidden = true;
                ++m_nbrMysteryCreatedInThisStep;
            }
        }

        // The draw comes first here too: in the first step, where subtracting is not allowed, it
        // is still taken and its answer dropped.
        const bool subtractorClass = Random::value() < data.RatioSubstractor && canPutSub &&
                                     m_nbrSubCreatedInThisStep < data.NbrMaxSubByStep && w < wideSlot;
        if (subtractorClass) {
            bool breakable = false;
            if (canPutBreakableWall) {
                // Taken for any slot width, although just widths strictly between 3 and 10 can get
                // a breakable wall.
                const float r2 = Random::value();
                if (w > 3.f && w < 10.f && r2 < data.RatioBreakableWall) {
                    breakable = true;
                    // The third draw is only taken when the first two hold.
                    const bool reward = numberOfRewardWalls == 0 && RemoteConfigLoader::MysteryPrize.Enabled &&
                                        Random::value() < RemoteConfigLoader::MysteryPrize.ShowChance;
                    if (reward) {
                        // Raised before the wall is made, so at most one wall in a level is built
                        // as a prize wall, even if its own draw then leaves it without a prize.
                        ++numberOfRewardWalls;
                        CreateBreakableMystery(x, y, w);
                    } else {
                        CreateBreakableWall(x, y, w);
                    }
                    canPutBreakableWall = false;
                }
            }
            if (!breakable) {
                // Counts subtractors, including those of sliding lines, but not breakable walls.
                // With a limit of 1, a step can hold one subtractor and still get breakable walls.
                ++m_nbrSubCreatedInThisStep;
                GameObject* g = m_Manager->Instantiation(m_PrefabConfig.m_substractorPrefab, Vector3(x, y, 0.f),
                                                         Quaternion::identity(), stepParent);
                Substractor* gate = g ? g->GetComponent<Substractor>() : nullptr;
                if (gate) gate->Init(w, h, data, hidden);
                if (LevelBuiltObject* e = Record(LevelObjectKind::Substractor, g, Vector3(x, y, 0.f), Vector2(w, h))) {
                    e->Mystery = hidden;
                    // The number is copied after Init, and just when the component exists;
                    // otherwise the record is left without one.
                    if (gate) {
                        e->HasNumber = true;
                        e->Number = gate->m_operator;
                    }
                }
            }
        } else {
            bool bumper = false;
            if (canPutBumper) {
                const float r2 = Random::value();
                if (r2 < data.RatioBumper && w < wideSlot) {
                    bumper = true;
                    // Counted from the top of the band, not of this line. The band ends 3 units
                    // under the top gap, so this range covers the last unit below that gap.
                    const Vector2 heights(posYMaxStep + 2.f, posYMaxStep + 3.f);
                    // The middle 80 percent of the level: with a width of 20, from -8 to 8.
                    const Vector2 xs(-0.4f * W, 0.4f * W);
                    // Bumpers are placed without a parent, so a search through the step's children
                    // does not reach them.
                    GameObject* g = m_Manager->Instantiation(m_PrefabConfig.m_bumperPrefab, Vector3(x, y, 0.f),
                                                             Quaternion::identity(), nullptr);
                    if (Bumper* b = g ? g->GetComponent<Bumper>() : nullptr) b->Init(w, h, heights, xs, hidden);
                    if (LevelBuiltObject* e = Record(LevelObjectKind::Bumper, g, Vector3(x, y, 0.f), Vector2(w, h))) {
                        e->Mystery = hidden;
                        e->Target = heights;
                    }
                    canPutBumper = false;
                }
            }
            if (!bumper) {
                GameObject* g = m_Manager->Instantiation(m_PrefabConfig.m_multiplicatorPrefab, Vector3(x, y, 0.f),
                                                         Quaternion::identity(), stepParent);
                Multiplicator* gate = g ? g->GetComponent<Multiplicator>() : nullptr;
                // The pit-stop flag is set before Init, so that Init can already take it into
                // account.
                if (gate) {
                    // Only hidden gates ask: a pit-stop bar always stands in
                    // for a mystery gate.
                    gate->_isPitstopBar = hidden ? IsPitstopTime() : false;
                    gate->Init(w, h, data, hidden);
                }
                if (LevelBuiltObject* e = Record(LevelObjectKind::Multiplicator, g, Vector3(x, y, 0.f), Vector2(w, h))) {
                    e->Mystery = hidden;
                    if (gate) {
                        e->HasNumber = true;
                        e->Number = gate->m_operator;
                    }
                }
            }
        }
        // Any kind of obstacle uses up one place. With a limit of 2 and four slots that all draw a
        // hit, the first two are filled and the other two stay empty.
        --remaining;
    }
}

// A sliding line whose multiplier comes from the oscillating prefab. It differs from the movable
// line just in the prefab and kind it passes on; the draws are the same.
void LGS_Procedural::CreateObstacleOscillate(float posYMin, float posYMax, bool canBeSub, LevelStep* levelStep) {
    CreateSlidingLine(posYMin, posYMax, canBeSub, levelStep, m_PrefabConfig.m_multiplicatorOscillatePrefab,
                      LevelObjectKind::MultiplicatorOscillate);
}

// A sliding line whose multiplier comes from the movable prefab. When the shared code picks a
// subtractor instead, the record says SubstractorOscillate, so a movable line does not guarantee a
// movable gate.
void LGS_Procedural::CreateObstacleMovable(float posYMin, float posYMax, bool canBeSub, LevelStep* levelStep) {
    CreateSlidingLine(posYMin, posYMax, canBeSub, levelStep, m_PrefabConfig.m_multiplicatorMovablePrefab,
                      LevelObjectKind::MultiplicatorMovable);
}

// Places a single gate, 4 units wide, for the whole line. It takes two draws in a fixed order,
// first the starting place and then the kind, and shares the step's subtractor limit with
// CreatObstacle.
void LGS_Procedural::CreateSlidingLine(float posYMin, float posYMax, bool canBeSub, LevelStep* levelStep,
                                       const Prefab* gatePrefab, LevelObjectKind gateKind) {
    const LevelData& data = m_levelData;
    const float f = Random::Range(-1.f, 1.f);
    const float r = Random::value();
    const bool sub = r < data.RatioSubstractor && canBeSub && m_nbrSubCreatedInThisStep < data.NbrMaxSubByStep;
    if (sub) ++m_nbrSubCreatedInThisStep;
    // A subtracting line always slides by itself: only multipliers are
    // handed to the player.
    const Prefab* prefab = sub ? m_PrefabConfig.m_substractorOscillatePrefab : gatePrefab;
    const LevelObjectKind kind = sub ? LevelObjectKind::SubstractorOscillate : gateKind;

    // The range stops 2 units short of each wall, half the gate's width. In a level 20 wide, f = 1
    // puts the centre at 8 and the gate's edge at 10, flush with the wall.
    const Vector3 at(f * (m_widthLevel / 2.f - 2.f), (posYMin + posYMax) / 2.f, 0.f);
    const float h = 0.4f * (posYMax - posYMin);
    GameObject* g =
        m_Manager->Instantiation(prefab, at, Quaternion::identity(), levelStep ? levelStep->transform() : nullptr);
    LevelBuiltObject* e = Record(kind, g, at, Vector2(4.f, h));
    if (!g) return;
    // A pointer to the common base lets the number be read the same way from either kind of gate.
    Operator* gate = nullptr;
    if (sub) {
        if (Substractor* s = g->GetComponent<Substractor>()) {
            s->Init(4.f, h, data, false);
            gate = s;
        }
    } else if (Multiplicator* m = g->GetComponent<Multiplicator>()) {
        m->Init(4.f, h, data, false);
        gate = m;
    }
    if (e && gate) {
        e->HasNumber = true;
        e->Number = gate->m_operator;
    }
}

// Places a wall between two points, upright or slanted. The object is created at the start point
// and Init receives both ends. The record keeps the length as its height, so a wall from (0, 0) to
// (3, 4) is stored with 5, along with its end point.
GameObject* LGS_Procedural::CreatePatternWall(const Vector3& posStart, const Vector3& posEnd, float widthPatternWall,
                                              LevelStep* levelStep) {
    GameObject* g = m_Manager->Instantiation(m_PrefabConfig.m_PatternWall, posStart, Quaternion::identity(),
                                             levelStep ? levelStep->transform() : nullptr);
    // Pattern walls draw with the level's shared wall material, which the
    // theme paints, like the side walls and slides.
    if (PatternWall* wall = g ? g->GetComponent<PatternWall>() : nullptr) wall->Init(posStart, posEnd, widthPatternWall);
    if (LevelBuiltObject* e = Record(LevelObjectKind::PatternWall, g, posStart,
                                     Vector2(widthPatternWall, (posEnd - posStart).magnitude()))) {
        e->IsSegment = true;
        e->End = posEnd;
    }
    return g;
}

void LGS_Procedural::CreatePatchinkoZone(float posYMin, float posYMax, float widthPole, int nbrColumn, int nbrLine,
                                         LevelStep* levelStep) {
    const std::vector<float> bases = PatternGeometry::PachinkoBases(m_widthLevel, nbrColumn, nbrLine);
    // Besides leaving out a field with no pins, this keeps bases.back() below from reading an
    // empty list.
    if (bases.empty()) return;
    const float cw = m_widthLevel / static_cast<float>(nbrColumn);
    const std::array<float, 3> rows = PatternGeometry::PachinkoRows(posYMin, posYMax);
    Transform* parent = levelStep ? levelStep->transform() : nullptr;

    // Places and records one pin, square in x and y, with its thickness fixed at 0.6.
    auto pin = [&](float x, float y) {
        GameObject* g = m_Manager->Instantiation(m_PrefabConfig.m_PatchinkoPole, Vector3(x, y, 0.f),
                                                 Quaternion::identity(), parent);
        if (g) g->transform()->SetLocalScale(Vector3(widthPole, widthPole, 0.6f));
        Record(LevelObjectKind::PatchinkoPole, g, Vector3(x, y, 0.f), Vector2(widthPole, widthPole));
    };
    // The outer rows put a pin in the middle of every column, the middle row
    // one on every boundary between them, so every pin splits the flow.
    for (int row = 0; row < 3; ++row) {
        if (row == 1) {
            for (float p : bases) pin(p, rows[1]);
        } else {
            // Half a column to the left of each boundary is the middle of a column. With columns 3
            // wide and boundaries at -3, 0 and 3, this loop gives -4.5, -1.5 and 1.5.
            for (float p : bases) pin(p - cw / 2.f, rows[static_cast<size_t>(row)]);
            // There is one more column than there are boundaries, so the last column needs its own
            // pin, at 4.5 in the same example.
            pin(bases.back() + cw / 2.f, rows[static_cast<size_t>(row)]);
        }
    }
}

void LGS_Procedural::CreateSpinnningBlades(float posYMin, float posYMax, LevelStep* levelStep) {
    const PatternGeometry::Blades blades = PatternGeometry::SpinningBlades(m_widthLevel);
    // The blades sit halfway up the gap; its height does not change their size, which comes from
    // the level width and the pattern wall width.
    const float y = (posYMin + posYMax) / 2.f;
    const float pw = m_LevelLocalInfoConfig.m_widthPatternWall;
    for (float x : blades.X) {
        GameObject* g = m_Manager->Instantiation(m_PrefabConfig.m_SpinningBlades, Vector3(x, y, 0.f),
                                                 Quaternion::identity(), levelStep ? levelStep->transform() : nullptr);
        if (SpinningBlades* b = g ? g->GetComponent<SpinningBlades>() : nullptr) b->Init(blades.BladeWidth, pw);
        Record(LevelObjectKind::SpinningBlades, g, Vector3(x, y, 0.f), Vector2(blades.BladeWidth, pw));
    }
}

// Links two different empty slots of the step with a pair of teleporters. The slots are drawn
// among those narrower than 0.66 of the level width, and with fewer than two of them it returns
// without a draw.
void LGS_Procedural::CreateTeleporter(LevelStep* levelStep) {
    std::vector<LevelPatternEmptySlot> candidates;
    for (const LevelPatternEmptySlot& slot : m_levelPatternEmptySlotList)
        if (slot.m_Size.x < 0.66f * m_widthLevel) candidates.push_back(slot);
    if (candidates.size() < 2) return;

    const size_t ia = static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())));
    // Copied by value, because the erase on the next line shifts the entries. Removing it keeps
    // both ends from landing in the same slot.
    const LevelPatternEmptySlot a = candidates[ia];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(ia));
    const LevelPatternEmptySlot b =
        candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];

    Transform* parent = levelStep ? levelStep->transform() : nullptr;
    GameObject* ga = m_Manager->Instantiation(m_PrefabConfig.m_TeleporterObject, a.m_Position, Quaternion::identity(), parent);
    GameObject* gb = m_Manager->Instantiation(m_PrefabConfig.m_TeleporterObject, b.m_Position, Quaternion::identity(), parent);
    Teleporter* ta = ga ? ga->GetComponent<Teleporter>() : nullptr;
    Teleporter* tb = gb ? gb->GetComponent<Teleporter>() : nullptr;
    // Both objects are created before either Init, since each end is given a pointer to the other.
    // That pointer is null if the partner lacks its component.
    if (ta) ta->Init(a.m_Size, tb);
    if (tb) tb->Init(b.m_Size, ta);
    // The records refer to each other, so neither is written unless both objects exist.
    if (!ga || !gb) return;
    // The index the first record is about to get: with 40 entries it becomes 40 and links to 41,
    // and the second links back to 40. Nothing may be recorded in between, and the list must keep
    // its order for the links to hold.
    const int first = static_cast<int>(m_BuiltObjects.size());
    if (LevelBuiltObject* e = Record(LevelObjectKind::Teleporter, ga, a.m_Position, a.m_Size)) e->Linked = first + 1;
    if (LevelBuiltObject* e = Record(LevelObjectKind::Teleporter, gb, b.m_Position, b.m_Size)) e->Linked = first;
}

void LGS_Procedural::CreateBreakableWall(float posX, float posY, float widthWall) {
    BuildBreakableWall(posX, posY, widthWall, false);
}

// Requests a wall with a prize; whether it ends up with one is read back from the wall in
// BuildBreakableWall.
void LGS_Procedural::CreateBreakableMystery(float posX, float posY, float widthWall) {
    BuildBreakableWall(posX, posY, widthWall, true);
}

void LGS_Procedural::BuildBreakableWall(float posX, float posY, float widthWall, bool hasReward) {
    const std::vector<int>& goals = m_levelData.BreakableWallList;
    // The catalogue refuses a record that can place breakable walls without
    // goals; a record built in code without any gets no wall.
    if (goals.empty()) {
        Debug::LogWarning(Format("No breakable wall in \"{0}\": its BreakableWallList is empty", m_levelData.name));
        // Leaves before the goal is drawn. CreatObstacle still counts the slot as filled, so it
        // does not join the empty ones.
        return;
    }
    const int goal = goals[static_cast<size_t>(Random::Range(0, static_cast<int>(goals.size())))];
    // Has no parent, like the bumpers, so it is not found among the step's children.
    GameObject* g = m_Manager->Instantiation(m_PrefabConfig.m_BreakableWallObject, Vector3(posX, posY, 0.f),
                                             Quaternion::identity(), nullptr);
    BreakableWall* wall = g ? g->GetComponent<BreakableWall>() : nullptr;
    // The height is a fixed 1, whereas gates scale with their line.
    if (wall) wall->Init(goal, widthWall, 1.f, hasReward);
    if (LevelBuiltObject* e = Record(LevelObjectKind::BreakableWall, g, Vector3(posX, posY, 0.f), Vector2(widthWall, 1.f))) {
        e->HasNumber = true;
        e->Number = goal;
        // The wall's own prize draw may leave it without one.
        e->HasReward = wall ? wall->HasReward : hasReward;
        // The prize name is stored just for a wall that kept its prize; otherwise the field stays
        // at its default.
        if (wall && wall->HasReward) e->Prize = wall->SelectedReward == BreakableReward::Item ? "item" : "stars";
    }
}

bool LGS_Procedural::IsPitstopTime() { return PitstopController::IsPitstopTime(); }

// Gives up to MaxNumberDeletable gates of the step a delete switch and tells the deletable and
// movable parts which step they belong to. It searches the step's children, so it must run after
// the band is built, and objects placed without a parent are not reached.
void LGS_Procedural::PickInteractiveObstacles(GameObject* stepObject, int stepID) {
    // The step's deletable gates in the order of its hierarchy; the draw
    // leaves out the last entry of a longer list, so with more gates than
    // switches the step's last gate never gets one.
    std::vector<Deletable*> deletables = stepObject->GetComponentsInChildren<Deletable>();
    for (Deletable* d : deletables) d->SetStep(stepID);
    const int most = RemoteConfigLoader::InteractiveObstacleConfig.MaxNumberDeletable;
    for (int picked = 0; picked < most && !deletables.empty(); ++picked) {
        const int count = static_cast<int>(deletables.size());
        // Integer draws leave out their upper end, so four gates give an index from 0 to 2. A
        // single remaining gate is taken without a draw.
        const int index = count == 1 ? 0 : Random::Range(0, count - 1);
        deletables[static_cast<size_t>(index)]->SetDeletable(true);
        // Marks the matching record too, found by comparing objects. This has to happen before the
        // erase, after which the index means another gate.
        for (LevelBuiltObject& e : m_BuiltObjects)
            if (e.Object.get() == deletables[static_cast<size_t>(index)]->gameObject()) e.Deletable = true;
        // Taken out so that the same gate is not picked twice.
        deletables.erase(deletables.begin() + index);
    }
    for (Movable* m : stepObject->GetComponentsInChildren<Movable>()) m->SetStep(stepID);
}

// Adds an entry for a placed object, tagged with the step being built. A null object adds nothing
// and returns null, so callers that fill in more fields test the result first. The returned
// pointer looks into m_BuiltObjects and should be used before the next Record call, since adding
// an entry can move the others.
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
