// The bar a hidden multiplier gate turns into on a pit-stop level: a golden
// band across the gate with a star (star mode: its first ball flies a star
// to the HUD, banked on the win screen) or a video icon (multiplier mode:
// the gate multiplies by the bar's big number).
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/gameplay/obstacles/ObstacleHooks.h"

class GameObject;
class ParticleSystem;
class Transform;

class PitstopBar : public Component, public IPitstopBar {
public:
    GameObject* m_VideoIcon = nullptr;
    GameObject* m_StarsIcon = nullptr;
    GameObject* m_Parent = nullptr;
    ParticleSystem* m_Particles = nullptr;
    Transform* m_Band = nullptr;  // stretched across the gate

    // Flies the bar's star from a world point to the HUD; installed by the
    // HUD's star view (the screens sit above the level run).
    static inline std::function<void(const Vector3&)> FlyStar;

    void Show(float xScale) override;
    void VideoWatched() override;
    bool IsStar() const override;
};
