// A blade across a gap between two obstacle lines, hung by a spring at its
// right end (its pin, at local (width / 2, 0)) from that fixed point of the
// world. Balls landing on it turn it about the pin, and it spins on freely
// (no gravity acts on it) while the spring holds the pin in place and pulls
// it back when a heavy stream pushes it off.
//
// Hung by its end and slippery, a blade cannot carry a load: whatever lands on it turns
// it down and off, so a row of blades, which nearly closes its gap, never
// holds a pile. Blades are on the "Obstacle" layer, which does not collide
// with itself: blades sweeping each other's circle pass through each other
// instead of locking.
#pragma once
#include "engine/core/Component.h"

class GameObject;
class Renderer;
class Rigidbody2D;
class SpringJoint2D;

class SpinningBlades : public Component {
public:
    // The blade's body. The spring's stiffness goes with the mass it holds
    // (1 Hz whatever the mass), so the blade is heavy next to a ball (mass
    // 1): a stream pulls its pin a few tenths away, not down onto the line
    // below. A few balls on its free end still swing it round.
    static constexpr float kMass = 8.f;
    static constexpr float kAngularDrag = 0.3f;
    // The spring only pulls along the line to its anchor: the body's own
    // drag calms the sideways swing a stream gives the pin.
    static constexpr float kDrag = 4.f;
    static constexpr float kDampingRatio = 0.7f;
    static constexpr float kFrequency = 1.f;
    // A blade never comes to a stop: below this spin (degrees per second) it
    // is turned on slowly the way it last turned. A still blade can hold
    // balls wedged between its end and the side wall; a turning one sheds
    // them.
    static constexpr float kIdleSpin = 30.f;

    GameObject* m_N1 = nullptr;              // the sized part (the blade itself)
    Renderer* m_skinPinRenderer = nullptr;   // the pin it turns on
    Renderer* m_BladeRenderer = nullptr;
    Rigidbody2D* m_Body = nullptr;
    SpringJoint2D* m_Joint = nullptr;
    GameObject* m_Pin = nullptr;             // the pin's drawing, moved to the pin by Init

    // Sizes the blade (m_Largeur long, m_Hauteur thick) and hangs it on its
    // spring at its pin.
    void Init(float m_Largeur, float m_Hauteur);

    void Awake() override;
    void FixedUpdate() override;

private:
    float m_LastTurn = 1.f;  // +1 or -1: the way the blade last turned
};
