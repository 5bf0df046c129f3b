/*
 * Switches off the colliders of the bar and its caps, then runs move, turn and shrink as three
 * parallel tweens of kFlyDuration, with destruction set for the same delay.
 */
#include "game/gameplay/obstacles/BreakableWallPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"

void BreakableWallPart::Explose(float m_Coef) {
    // Balls fall through at once: the bar and its caps stop colliding.
    if (m_Collider) m_Collider->SetEnabled(false);
    for (GameObject* cap : {m_BorderLeft, m_BorderRight})
        if (cap)
            for (Collider2D* c : cap->GetComponents<Collider2D>()) c->SetEnabled(false);

    Transform* t = transform();
    // A coefficient of 0.5 narrows the sideways range to -2.5 .. 2.5; at 0 the segment turns and
    // shrinks in place.
    const float dx = Random::Range(-5.f, 5.f) * m_Coef;
    const float dy = Random::Range(-10.f, 0.f) * m_Coef;
    const int angle = Random::Range(-360, 360);
    Tween::LocalMove(t, t->localPosition() + Vector3(dx, dy, 0.f), kFlyDuration).SetEase(Ease::Linear);
    // FastBeyond360 lets a turn of, say, 300 degrees run in full instead of taking the short way
    // round.
    Tween::LocalRotate(t, Vector3(0.f, 0.f, static_cast<float>(angle)), kFlyDuration, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    Tween::Scale(t, 0.f, kFlyDuration).SetEase(Ease::OutSine);
    Object::Destroy(gameObject(), kFlyDuration);
}
