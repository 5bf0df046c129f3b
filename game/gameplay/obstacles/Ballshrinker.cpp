/*
 * Scales a tagged ball to a fixed size on entering the trigger, which Start enables only when the
 * active quality config allows it; with no config it stays off.
 */
#include "game/gameplay/obstacles/Ballshrinker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/services/QualityController.h"

void Ballshrinker::Start() {
    if (!m_Collider) m_Collider = GetComponent<BoxCollider2D>();
    const QualityConfig* quality = QualityController::Active();
    if (m_Collider) m_Collider->SetEnabled(quality && quality->IsBallShrinkerActive);
}

void Ballshrinker::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* g = other->gameObject();
    if (!g->CompareTag("Ball")) return;
    // Set, not multiplied, so a second entry leaves the size at 0.75.
    g->transform()->SetLocalScale(Vector3(kShrunkScale, kShrunkScale, kShrunkScale));
}
