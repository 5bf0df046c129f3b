/*
 * Varies an object's place and size once: the offset adds to its existing local position, while
 * the drawn scale replaces the old one.
 */
#include "game/level/RandomScale.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void RandomScale::Start() {
    const float dx = Random::Range(-4.f, 4.f);
    const float dz = Random::Range(-2.f, 2.f);
    transform()->SetLocalPosition(transform()->localPosition() + Vector3(dx, 0.f, dz));
    const float sx = Random::Range(0.5f, 3.f);
    const float sy = Random::Range(0.25f, 1.5f);
    const float sz = Random::Range(1.f, 4.f);
    transform()->SetLocalScale(Vector3(sx, sy, sz));
}
