#include "game/gameplay/obstacles/ObstacleVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kSquashDuration = 0.1f;
}

void ObstacleVisual::Init(Vector2 size) {
    gameObject()->SetActive(true);
    m_size = size;
    m_indexColor = Random::value();
    transform()->SetLocalScale(Vector3(size.x, size.y, 1.f));
    m_RestScale = transform()->localScale();
}

GameObject* ObstacleVisual::MysteryCover() const {
    for (Transform* child : transform()->children())
        if (child->gameObject()->GetComponent<Animator>()) return child->gameObject();
    return nullptr;
}

void ObstacleVisual::Squash(float factor) {
    // A squash started while one runs starts again from the rest size, so
    // that a stream of hits never leaves the look stretched.
    Tweens::Kill(transform());
    transform()->SetLocalScale(m_RestScale);
    Tween::Scale(transform(), Vector3(m_RestScale.x, m_RestScale.y * factor, m_RestScale.z), kSquashDuration)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
}
