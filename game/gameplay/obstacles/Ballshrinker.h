// A zone just above a cup where balls shrink to 0.75 before they land, so a
// full cup holds its stream. It works only on quality tiers that switch it
// on (IsBallShrinkerActive); elsewhere its trigger stays off.
#pragma once
#include "engine/core/Component.h"

class BoxCollider2D;
class Collider2D;

class Ballshrinker : public Component {
public:
    static constexpr float kShrunkScale = 0.75f;

    BoxCollider2D* m_Collider = nullptr;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};
