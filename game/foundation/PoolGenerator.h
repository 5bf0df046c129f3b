// A small demonstration of the named pool: when created it makes the pool
// "TestPool" of 4 copies of its template, then every 0.2 s it takes one out
// and places it at its own position (a limited pool recycles its oldest).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

class PoolGenerator : public Component {
public:
    const Prefab* m_PoolObject = nullptr;
    bool m_isLimited = false;
    float m_GenerationTime = 0.f;  // game time of the last generation
    static constexpr float c_GenerationRate = 0.2f;

    void Awake() override;
    void Update() override;
};
