#include "game/level/RandomRotation.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void RandomRotation::Start() {
    // Integer draws leave out their upper end: -180 .. 179.
    const int angle = Random::Range(-180, 180);
    transform()->SetLocalEulerAngles(Vector3(0.f, 0.f, static_cast<float>(angle)));
}
