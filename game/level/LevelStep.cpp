/*
 * Tweens the step to a height fixed at the call, before the delay.
 */
#include "game/level/LevelStep.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void LevelStep::MoveMeUp2() {
    Transform* t = transform();
    Tween::MoveY(t, t->position().y + 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
}
