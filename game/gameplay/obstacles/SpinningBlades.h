// A blade across a gap between two obstacle lines, held at its pin by a
// spring: balls landing on it turn it, and it spins freely about the pin
// (no gravity on it) while the spring holds the pin in place and pulls it
// back when a heavy stream pushes it off.
#pragma once
#include "engine/core/Component.h"

class GameObject;
class Renderer;
class Rigidbody2D;
class SpringJoint2D;

class SpinningBlades : public Component {
public:
    // The blade's body: heavy enough that a single ball only nudges it,
    // light enough that a stream sets it spinning; its spin dies out in a
    // few seconds.
    static constexpr float kMass = 2.f;
    static constexpr float kAngularDrag = 0.3f;
    // The spring at the pin only pulls along the line to its anchor: the
    // body's own drag calms the sideways swing a stream gives it.
    static constexpr float kDrag = 4.f;
    static constexpr float kDampingRatio = 0.7f;
    static constexpr float kFrequency = 1.f;

    GameObject* m_N1 = nullptr;              // the sized part (the blade itself)
    Renderer* m_skinPinRenderer = nullptr;   // the pin it turns on
    Renderer* m_BladeRenderer = nullptr;
    Rigidbody2D* m_Body = nullptr;
    SpringJoint2D* m_Joint = nullptr;

    // Sizes the blade (m_Largeur long, m_Hauteur thick) and hangs it on its
    // spring at the pin, a fixed world point.
    void Init(float m_Largeur, float m_Hauteur);
};
