#include "game/gameplay/FinalSlot.h"

#include <string>

#include "engine/core/Transform.h"

void FinalSlot::Init(float _Size, int _AddScore) {
    m_Size = _Size;
    m_AddScore = _AddScore;
    if (m_N1) m_N1->SetLocalScale(Vector3(_Size, _Size, _Size));
    m_Text = "+" + std::to_string(_AddScore) + "<sprite=\"coin\" index=0>";
    m_BallInsideList.clear();
}

void FinalSlot::OnTriggerEnter2D(Collider2D* /*other*/) {}
