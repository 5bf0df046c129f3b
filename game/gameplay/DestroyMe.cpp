/*
 * Schedules the removal once, in Start, so changing the delay later has no effect.
 */
#include "game/gameplay/DestroyMe.h"

#include "engine/core/GameObject.h"

void DestroyMe::Start() {
    if (delay > 0.f) Object::Destroy(gameObject(), delay);
}

void DestroyMe::destroyme() { Object::Destroy(gameObject()); }
