// The look of a gate: a sized part that the gate's Init stretches to the
// gate's width and height, and which chooses the gate's number and colour
// through m_indexColor (drawn at random in Init). Its child that carries an
// Animator, when there is one, is the mystery cover: shown while a hidden
// gate keeps its number secret, played away when the first ball reveals it.
//
// Two kinds: ObstacleVisual2D (the classic flat gate, coloured from a
// gradient) and ObstacleVisual3D (the zoned look: a jelly body whose
// material follows the gate's number, with borders that keep their size).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Animator;
class GameObject;

class ObstacleVisual : public Component {
public:
    // Name of the cover's reveal clip.
    static constexpr const char* kRevealClip = "Reveal";

    Vector2 m_size;
    float m_indexColor = 0.f;

    // Activates the look, keeps the size, draws m_indexColor and stretches
    // the look to (width, height, 1).
    virtual void Init(Vector2 size);
    // Colours the look for the gate's number.
    virtual void InitColor(int value) { (void)value; }

    // The mystery cover (the child carrying an animation), or null.
    GameObject* MysteryCover() const;
    // Squashes the look's height by `factor` over 0.1 s and back (a hit).
    void Squash(float factor);

protected:
    // The scale Init left the look at, which a squash comes back to.
    Vector3 m_RestScale = Vector3::one();
};
