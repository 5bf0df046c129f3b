/*
 * Gives gates their shared setup, hit memory and trigger handling. Awake finds the companions that
 * Init then uses, and Init fixes the size before choosing and sizing the look. OnTriggerEnter2D
 * passes every entry of a ball to ActivateObstacle, so acting once per ball is left to the
 * overrides, through HasHit and AddHit.
 */
#include "game/gameplay/obstacles/Obstacle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/config/Cohort.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/obstacles/ObstacleHooks.h"
#include "game/gameplay/obstacles/ObstacleVisual.h"
#include "game/gameplay/obstacles/Oscillate.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelManager.h"

namespace {
constexpr float kDefaultPatternWallWidth = 0.5f;
constexpr float kDefaultLevelWidth = 15.f;

// The obstacle's own copy of the level data comes first, so Init has to store it before asking for
// the width.
float LevelWidth(const Obstacle& o) {
    if (o.m_HasLevelData) return o.m_currentLevelData.Width;
    if (LevelManager* level = LevelManager::Instance()) return level->WidthLevel();
    return kDefaultLevelWidth;
}
}  // namespace

float Obstacle::PatternWallWidth() {
    if (LevelManager* level = LevelManager::Instance()) return level->m_widthPatternWall;
    if (const LevelCatalogue* catalogue = LevelCatalogue::Shared()) return catalogue->m_widthPatternWall;
    return kDefaultPatternWallWidth;
}

void Obstacle::Awake() {
    // Parts assigned beforehand are kept; only empty ones are looked up.
    if (!m_collider) m_collider = GetComponent<BoxCollider2D>();
    if (!m_oscillateComp) m_oscillateComp = GetComponent<Oscillate>();
    if (!m_movableComp)
        for (auto& c : gameObject()->components())
            if (auto* movable = dynamic_cast<IMovableObstacle*>(c.get())) {
                m_movableComp = movable;
                break;
            }
}

void Obstacle::Init(float _width, float _height, const LevelData* _levelData, bool _isMystery) {
    // 1. data, size, trigger
    if (_levelData) {
        m_currentLevelData = *_levelData;
        m_HasLevelData = true;
    }
    m_size = Vector2(_width, _height);
    // A slot of 0.3 between walls of 0.5 gets a trigger of width 0, not a negative one.
    if (m_collider) m_collider->SetSize(Vector2(std::max(_width - PatternWallWidth(), 0.f), _height));

    // 2, 3. sliding companions (they make the gate 4 wide)
    const float posMax = LevelWidth(*this) * 0.5f - _width * 0.5f;
    // Both companions take m_size by reference and may change it, so the look must be sized after
    // them.
    if (m_oscillateComp) m_oscillateComp->Init(m_size, posMax);
    if (m_movableComp) m_movableComp->Init(m_size, posMax);

    // 4. the look of the player's cohort
    if (m_objectVisual) m_objectVisual->gameObject()->SetActive(false);
    if (m_newObstacleVisual) m_newObstacleVisual->gameObject()->SetActive(false);
    // Without a second look, the cohort falls back to the classic one.
    n_usedVisual = Cohort::Is(Cohort::AB_ZoningTheme) && m_newObstacleVisual ? m_newObstacleVisual : m_objectVisual;
    if (n_usedVisual) n_usedVisual->Init(m_size);

    // 5. the mystery cover
    m_hideObstacle = _isMystery;
    m_mysterieObject = n_usedVisual ? n_usedVisual->MysteryCover() : nullptr;
    if (m_mysterieObject) m_mysterieObject->SetActive(_isMystery);
}

bool Obstacle::EnoughtSpace(float /*_slotWidth*/, float /*_widthLevel*/) const { return true; }

void Obstacle::AnimateObstacle(const Vector3& position) {
    if (m_fxObject) Instantiate(m_fxObject, position);
}

bool Obstacle::HasHit(const Ball* ball) const {
    // A null ball counts as already passed, so callers that test this first do nothing with it.
    if (!ball) return true;
    return std::find(ball->ObstacleHitList.begin(), ball->ObstacleHitList.end(), this) != ball->ObstacleHitList.end();
}

void Obstacle::AddHit(Ball* ball) {
    // The check keeps each obstacle in the list once, however often this is called.
    if (ball && !HasHit(ball)) ball->ObstacleHitList.push_back(this);
}

void Obstacle::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* g = other->gameObject();
    if (!g->CompareTag("Ball")) return;
    if (Ball* ball = g->GetComponent<Ball>()) ActivateObstacle(ball);
}
