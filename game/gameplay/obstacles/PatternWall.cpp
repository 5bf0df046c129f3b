#include "game/gameplay/obstacles/PatternWall.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "game/level/LevelTemplates.h"

void PatternWall::Init(const Vector3& m_PositionStart, const Vector3& m_PositionEnd, float m_Largeur) {
    // 1.
    transform()->SetPosition(m_PositionStart);
    const Vector3 d = m_PositionEnd - m_PositionStart;
    m_Length = d.magnitude();
    // 2. up axis from start to end
    if (m_NCorps) m_NCorps->SetLocalScale(Vector3(m_Largeur, m_Length, 1.f));
    const float angle = m_Length > 0.f ? std::atan2(-d.x, d.y) * Mathf::Rad2Deg : 0.f;
    transform()->SetRotation(Quaternion::Euler(0.f, 0.f, angle));
    // 3. round caps as wide as the wall
    if (m_N1) m_N1->SetLocalScale(Vector3(m_Largeur, m_Largeur, 1.f));
    if (m_N3) {
        m_N3->SetLocalScale(Vector3(m_Largeur, m_Largeur, 1.f));
        m_N3->SetLocalPosition(Vector3(0.f, m_Length, 0.f));
    }
    // 4. drawn as one round-capped segment in the level's wall material,
    // which the theme paints
    if (auto* shape = GetComponent<ShapeRenderer>()) {
        shape->from = Vector2(0.f, 0.f);
        shape->to = Vector2(0.f, m_Length);
        shape->thickness = m_Largeur;
        shape->SetSharedMaterial(LevelTemplates::WallMaterial());
    }
}
