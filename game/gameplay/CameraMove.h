// Keeps an object level with another horizontally: every frame it moves to
// (x of m_Character, 0, 0) in world space.
#pragma once
#include "engine/core/Component.h"

class Transform;

class CameraMove : public Component {
public:
    Transform* m_Character = nullptr;

    void Update() override;
};
