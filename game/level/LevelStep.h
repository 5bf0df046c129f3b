// The component on each step's root: the level's width and where the step
// begins and ends in y. The camera frames steps with it, and free spots for
// collectibles are searched inside it.
#pragma once
#include "engine/core/Component.h"

class LevelStep : public Component {
public:
    float m_Width = 0.f;   // the level width
    float m_PosYMax = 0.f;  // world y of the step's top
    float m_PosYMin = 0.f;  // world y of its bottom

    // Lifts the step 10 units over 1 s (linear) after 0.5 s: an effect for
    // animations to call; nothing in the game calls it by code.
    void MoveMeUp2();
};
