/*
 * Slides a gate from side to side between two rails parented to it. Init works out the turning
 * point, takes the speed, picks a starting direction and builds the rails; Update then moves the
 * gate's local x each frame while m_IsActive holds.
 */
#include "game/gameplay/obstacles/Oscillate.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/gameplay/obstacles/Obstacle.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/gameplay/obstacles/PatternWall.h"
#include "game/level/LevelCatalogue.h"
#include "game/run/GameManager.h"

float Oscillate::TurningPoint(float posMax, float gateWidth, float wallThickness) {
    // The level's inner wall face stands at posMax + gateWidth / 2 - wallThickness / 2;
    // the rail's outer face at x + 2 + 0.25.
    const float wallFace = posMax + gateWidth * 0.5f - wallThickness * 0.5f;
    // With posMax 8, a gate 4 wide and walls 1 thick, the face is at 9.5 and the limit is 9.5 -
    // 1.2 - 2 - 0.25 = 6.05.
    const float limit = wallFace - kWallLane - kGateWidth * 0.5f - kRailWidth * 0.5f;
    // Never beyond posMax, and 0 when the level is too narrow to slide in.
    return std::max(0.f, std::min(posMax, limit));
}

void Oscillate::Init(Vector2& _size, float _posMax) {
    m_IsActive = true;
    if (auto* obstacle = GetComponent<Obstacle>()) obstacle->FlagType |= EObstacleFlag::Oscillate;
    const LevelCatalogue* catalogue = LevelCatalogue::Shared();
    // Reads the incoming width, so it has to run before _size.x is overwritten below.
    m_posXMax = TurningPoint(_posMax, _size.x, catalogue ? catalogue->m_Templates.WallThickness : 1.f);
    if (GameManager* game = GameManager::Instance()) m_speed = game->m_VitesseOscilatte;
    // An integer in -100 .. 99: negative starts to the left.
    m_way = Random::Range(-100, 100) < 0 ? -1.f : 1.f;
    _size.x = kGateWidth;

    // The rails, as tall as the gate and a little more, moving with it.
    BuildRails(transform(), _size.y, m_patternWall, m_Rails);
}

void Oscillate::BuildRails(Transform* gate, float height, const Prefab* wall, std::vector<GameObject*>& rails) {
    for (GameObject* rail : rails)
        if (rail) Object::Destroy(rail);
    rails.clear();
    if (!wall) wall = Prefab::Get(ObstacleTemplates::PatternWallName);
    if (!wall) return;
    const Vector3 at = gate->position();
    // A gate 2 high gives a reach of 1.2, so each rail runs 2.4 from bottom to top.
    const float reach = height * 0.5f + kRailOverhang;
    for (float side : {-1.f, 1.f}) {
        const float x = at.x + side * kGateWidth * 0.5f;
        GameObject* rail = Instantiate(wall, Vector3(x, at.y - reach, at.z), Quaternion::identity(), gate);
        if (!rail) continue;
        if (auto* pattern = rail->GetComponent<PatternWall>())
            pattern->Init(Vector3(x, at.y - reach, at.z), Vector3(x, at.y + reach, at.z), kRailWidth);
        rails.push_back(rail);
    }
}

void Oscillate::Update() {
    if (!m_IsActive) return;
    Vector3 p = transform()->localPosition();
    p.x += Time::deltaTime() * m_speed * m_way;
    transform()->SetLocalPosition(p);
    // Turns only when heading outwards: a gate that overshot the limit is not flipped again on its
    // way back.
    if ((m_way > 0.f && p.x >= m_posXMax) || (m_way < 0.f && p.x <= -m_posXMax)) m_way = -m_way;
}
