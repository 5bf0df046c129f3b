#include "game/level/LevelManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/config/Cohort.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/Progression.h"
#include "game/foundation/ListHelpers.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/PlayerController.h"
#include "game/level/LGS_Procedural.h"
#include "game/publishing/AnalyticsManager.h"
#include "game/services/RuntimeStaticBatchingController.h"
#include "game/services/RuntimeStaticBatchingManager.h"
#include "game/level/LevelCameraFit.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelSelection.h"
#include "game/level/LevelStep.h"
#include "game/level/LevelTemplates.h"
#include "game/run/GameManager.h"

void LevelManager::Awake() {
    m_GameManager = FindObjectOfType<GameManager>();
    // A won level reports the ending its last step was built with.
    AnalyticsManager::EndingType = [] {
        LevelManager* lm = Instance();
        return lm ? lm->EndingType : std::string("Normal");
    };

    const LevelCatalogue* catalogue = LevelCatalogue::Shared();
    m_HasCatalogue = catalogue != nullptr;
    if (catalogue) {
        m_LevelGlobalInfoConfig = catalogue->m_LevelGlobalInfoConfig;
        m_LargeurBucket = catalogue->m_LargeurBucket;
        m_widthPatternWall = catalogue->m_widthPatternWall;
        m_allPlayableLevel = catalogue->m_allPlayableLevel;
        m_specialLevel = catalogue->m_specialLevel;
        m_specialLevel2 = catalogue->m_specialLevel2;
        m_bonusLevelData = catalogue->m_bonusLevelData;
        m_biggerLevelData = catalogue->m_biggerLevelData;
        m_levelData = catalogue->m_levelData;
        m_PrefabNames.assign(catalogue->m_PrefabNames.begin(), catalogue->m_PrefabNames.end());
        LevelTemplates::Register(catalogue->m_Templates);
        ResolvePrefabs();
    }

    LevelSelection::SortByLevelIndex(m_specialLevel);
    LevelSelection::SortByLevelIndex(m_allPlayableLevel);

    if (catalogue) FitCamera(WidthLevel());
    UpdateHalfScreenWidth();
}

void LevelManager::LateUpdate() {
    // A resized window changes where the screen's edge is.
    if (Screen::width() != m_ScreenWidth || Screen::height() != m_ScreenHeight) {
        if (Camera* camera = FindObjectOfType<Camera>())
            if (auto* fit = camera->GetComponent<LevelCameraFit>()) fit->Fit();
        UpdateHalfScreenWidth();
    }
}

void LevelManager::UpdateHalfScreenWidth() {
    m_ScreenWidth = Screen::width();
    m_ScreenHeight = Screen::height();
    Camera* camera = FindObjectOfType<Camera>();
    if (!camera) {
        // No camera (tools, tests): the edge of the play field and a margin,
        // so that balls are not culled inside the level.
        float margin = LevelCatalogue::Shared() ? LevelCatalogue::Shared()->m_Camera.WidthMargin : 1.f;
        HalfScreenWidth = WidthLevel() * 0.5f + margin;
        return;
    }
    float depth = -camera->transform()->position().z;
    HalfScreenWidth = camera->ScreenToWorldPoint(Vector3(static_cast<float>(camera->pixelWidth()), 0.f, depth)).x;
}

void LevelManager::FitCamera(float levelWidth) {
    Camera* camera = FindObjectOfType<Camera>();
    if (!camera) return;
    auto* fit = camera->GetComponent<LevelCameraFit>();
    if (!fit) return;  // a camera placed by hand is left where it is
    if (const LevelCatalogue* catalogue = LevelCatalogue::Shared()) {
        fit->m_WidthMargin = catalogue->m_Camera.WidthMargin;
        fit->m_MinHalfHeight = catalogue->m_Camera.MinHalfHeight;
    }
    fit->m_LevelWidth = levelWidth;
    fit->Fit();
}

void LevelManager::ResolvePrefabs() {
    const Prefab* LevelPrefabConfig::* fields[] = {
        &LevelPrefabConfig::m_substractorPrefab, &LevelPrefabConfig::m_multiplicatorPrefab,
        &LevelPrefabConfig::m_multiplicatorOscillatePrefab, &LevelPrefabConfig::m_substractorOscillatePrefab,
        &LevelPrefabConfig::m_bumperPrefab, &LevelPrefabConfig::m_TeleporterObject,
        &LevelPrefabConfig::m_BucketObject, &LevelPrefabConfig::m_FinalBucketObject,
        &LevelPrefabConfig::m_PachinkoEnding, &LevelPrefabConfig::m_LevelStepObject,
        &LevelPrefabConfig::m_BreakableWallObject, &LevelPrefabConfig::m_PatchinkoPole,
        &LevelPrefabConfig::m_SpinningBlades, &LevelPrefabConfig::m_BallShrinkerPrefab,
        &LevelPrefabConfig::m_DestroyLostBall, &LevelPrefabConfig::m_Fond, &LevelPrefabConfig::m_Wall,
        &LevelPrefabConfig::m_Glisiere, &LevelPrefabConfig::m_PatternWall,
        &LevelPrefabConfig::m_multiplicatorMovablePrefab, &LevelPrefabConfig::m_pitStopObject};
    const char* names[] = {"m_substractorPrefab", "m_multiplicatorPrefab", "m_multiplicatorOscillatePrefab",
                           "m_substractorOscillatePrefab", "m_bumperPrefab", "m_TeleporterObject", "m_BucketObject",
                           "m_FinalBucketObject", "m_PachinkoEnding", "m_LevelStepObject", "m_BreakableWallObject",
                           "m_PatchinkoPole", "m_SpinningBlades", "m_BallShrinkerPrefab", "m_DestroyLostBall",
                           "m_Fond", "m_Wall", "m_Glisiere", "m_PatternWall", "m_multiplicatorMovablePrefab",
                           "m_pitStopObject"};
    static_assert(std::size(fields) == std::size(names));
    for (size_t i = 0; i < std::size(fields); ++i) {
        auto it = std::find_if(m_PrefabNames.begin(), m_PrefabNames.end(),
                               [&](const auto& p) { return p.first == names[i]; });
        // Templates are looked up by name each time, so a template registered
        // after the manager was created is found all the same.
        m_LevelPrefabConfig.*fields[i] = it == m_PrefabNames.end() ? nullptr : Prefab::Get(it->second);
    }
}

std::string LevelManager::MissingRequiredPrefabs() const {
    std::string missing;
    auto need = [&](const Prefab* p, const char* field) {
        if (p) return;
        auto it = std::find_if(m_PrefabNames.begin(), m_PrefabNames.end(), [&](const auto& e) { return e.first == field; });
        if (!missing.empty()) missing += ", ";
        missing += std::string(field) + " (\"" + (it == m_PrefabNames.end() ? "" : it->second) + "\")";
    };
    const LevelPrefabConfig& c = m_LevelPrefabConfig;
    need(c.m_LevelStepObject, "m_LevelStepObject");
    need(c.m_Wall, "m_Wall");
    need(c.m_Glisiere, "m_Glisiere");
    need(c.m_BucketObject, "m_BucketObject");
    if (RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding)
        need(c.m_PachinkoEnding, "m_PachinkoEnding");
    else
        need(c.m_FinalBucketObject, "m_FinalBucketObject");
    return missing;
}

float LevelManager::WidthLevel() const {
    return RemoteConfigLoader::BiggerLevelConfig.IsEnabled ? m_biggerLevelData.Width : m_levelData.Width;
}

const LevelData* LevelManager::CurrentLevelData() {
    LevelSelection selection{&m_allPlayableLevel, &m_specialLevel, &m_specialLevel2,
                             &m_bonusLevelData,   &m_biggerLevelData, &m_levelData};
    return selection.Choose(Progression::Level(), Cohort::Current(), RemoteConfigLoader::BiggerLevelConfig.IsEnabled,
                            &m_currentLevelIndex);
}

namespace {
// The level's fixed geometry (side walls, slides, thin walls and the
// background panel never move) is baked once into static batches instead of
// being tessellated every frame; what moves, animates or breaks stays out.
void BatchStaticGeometry(const LevelInfo& info) {
    RuntimeStaticBatchingManager* batching = RuntimeStaticBatchingManager::Instance();
    if (!batching || !info.Level || !RuntimeStaticBatchingManager::Enabled) return;
    auto* statics = GameObject::Create("Static geometry", info.Level->transform())->AddComponent<RuntimeStaticBatchingController>();
    for (const LevelBuiltObject& e : info.BuiltObjects)
        if (e.Kind == LevelObjectKind::Wall || e.Kind == LevelObjectKind::Glisiere || e.Kind == LevelObjectKind::PatternWall ||
            e.Kind == LevelObjectKind::Fond)
            if (GameObject* go = e.Object.get()) statics->Add(go);
    batching->Register(statics);
    batching->ExecuteAllPending();
}
}  // namespace

void LevelManager::CreateNewLevel() {
    if (!m_HasCatalogue) {
        Debug::LogError("No level is built: the level catalogue did not load (" + LevelCatalogue::LastError() + ")");
        return;
    }
    ResolvePrefabs();
    if (std::string missing = MissingRequiredPrefabs(); !missing.empty()) {
        Debug::LogError("No level is built: these templates are not registered: " + missing);
        return;
    }
    const LevelData* data = CurrentLevelData();
    if (!data) {
        // Only a level number below 1 (a damaged store) gets here: the
        // catalogue always has a record from level 1 on.
        data = &m_allPlayableLevel.front();
        Debug::LogWarning(Format("No level record applies to level {0}: playing \"{1}\"", Progression::Level(), data->name));
    }
    // The level being built must be in view whole, whatever its width.
    FitCamera(data->Width);
    UpdateHalfScreenWidth();

    m_LevelGenerationSystem = std::make_unique<LGS_Procedural>(this, *data, m_LevelPrefabConfig, m_LevelGlobalInfoConfig);
    CurrentLevelInfo = m_LevelGenerationSystem->CreatLevel();
    OnLevelCreated.Invoke(CurrentLevelInfo);
    BatchStaticGeometry(CurrentLevelInfo);
}

GameObject* LevelManager::Instantiation(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                                        Transform* parent) {
    // A template the game does not have is left out quietly; the templates a
    // level cannot do without are checked before the level is built.
    if (!prefab) return nullptr;
    return Instantiate(prefab, position, rotation, parent);
}

void LevelManager::AddMoreBalls(int nbrBalls, bool isInterStepReward) {
    StartCoroutine(AddMoreBallsSequence(nbrBalls, isInterStepReward));
}

Routine LevelManager::AddMoreBallsSequence(int nbrBalls, bool isInterStepReward) {
    co_await WaitForSeconds(0.5f);
    GameManager* game = m_GameManager ? m_GameManager : FindObjectOfType<GameManager>();
    // A start-of-level reward granted in the menu before the first balls
    // have landed (no cup held yet) goes to the first cup all the same.
    BallBucket* cup = game ? game->m_ControlledBallBucket : nullptr;
    if (game && !cup && !isInterStepReward && game->m_CurrentStep < 0 && !game->m_BallBucketList.empty())
        cup = game->m_BallBucketList.front();
    if (cup) {
        cup->NbBallInsideBuffer += nbrBalls;
        cup->UpdateTextNbrBalls(cup->NbBallInsideBuffer);
    }
    if (PlayerController* player = FindObjectOfType<PlayerController>()) player->SetControl(true, 0.f);
}

bool LevelManager::TryFindEmptyPosition(LevelStep* levelStep, Vector3& position) {
    position = Vector3::zero();
    if (!levelStep) return false;
    // A grid of columns 2 units apart, 1 unit in from the left wall's side,
    // and 8 rows from 2.5 below the step's middle downward.
    const float h = (levelStep->m_Width - 4.f) * 0.5f;
    const int columns = Mathf::RoundToInt(h);  // ties to even
    const float midY = (levelStep->m_PosYMin + levelStep->m_PosYMax) * 0.5f;
    std::vector<Vector3> candidates;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < 8; ++j)
            candidates.emplace_back(1.f - h + 2.f * static_cast<float>(i), midY - 2.5f - 2.f * static_cast<float>(j), 0.f);
    ListHelpers::Shuffle(candidates);
    const int wallMask = LayerMask::GetMask({"Wall"});
    for (const Vector3& c : candidates) {
        position = c;
        if (!Physics2D::OverlapCircle(Vector2(c.x, c.y), 1.f, wallMask)) return true;
    }
    position = Vector3::zero();
    return false;
}
