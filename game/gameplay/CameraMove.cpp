/*
 * Copies the character's world x each frame; without a character the object stays put.
 */
#include "game/gameplay/CameraMove.h"

#include "engine/core/Transform.h"

void CameraMove::Update() {
    if (!m_Character) return;
    transform()->SetPosition(Vector3(m_Character->position().x, 0.f, 0.f));
}
