// A collect slot that an ending template may contain: each ball that enters
// it is counted once and scores its coin value.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Ball;
class Prefab;

class FinalSlot : public Component {
public:
    // At most this many balls stay visible in a slot.
    static constexpr int kVisibleBalls = 20;

    int NbBallInside = 0;
    int m_AddScore = 0;
    float m_Size = 0.f;
    std::vector<Ref<Ball>> m_BallInsideList;  // Refs: a listed ball may be destroyed
    Transform* m_N1 = nullptr;
    const Prefab* m_FxBallCollected = nullptr;
    std::string m_Text;  // "+", the value and the money symbol

    void Init(float Size, int AddScore);
    void OnTriggerEnter2D(Collider2D* other) override;
};
