/*
 * Recognises a ball by its Ball component, not by its tag; a null collider collects nothing.
 */
#include "game/gameplay/CollectibleHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/Ball.h"
#include "game/services/HapticManager.h"

bool CollectibleHandler::IsPickupCollectedWithCollision(Collider2D* collider) {
    return collider && collider->gameObject()->GetComponent<Ball>() != nullptr;
}

void CollectibleHandler::DoHaptics() { HapticManager::ImpactMedium(); }
