/*
 * Turns a look's colour index into a gate number and keeps the text showing it in step.
 * UpdateOperator stores the number and rebuilds the text from m_hideObstacle, and RevealMysterie
 * clears that flag and goes through it again. FitLabel scales the canvas while AnimateText scales
 * the text, so the two do not overwrite each other.
 */
#include "game/gameplay/obstacles/Operator.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/gameplay/obstacles/ObstacleVisual.h"

namespace {
constexpr float kTextBounce = 1.5f;
constexpr float kTextBounceDuration = 0.1f;
// The label's world size at scale 1 (what "X10" needs) and its limits.
constexpr float kLabelWidth = 3.2f;
constexpr float kLabelHeight = 1.3f;
constexpr float kLabelInset = 0.6f;
constexpr float kLabelMinScale = 0.5f;
constexpr float kLabelMaxScale = 1.6f;
}  // namespace

// With 5 entries and indexColor 0.6, 0.6 x 4 = 2.4 rounds to entry 2. The clamp keeps an index
// outside 0..1 inside the list.
int Operator::GateNumber(float indexColor, const std::vector<int>& list, int fallback) {
    if (list.empty()) return fallback;
    const int last = static_cast<int>(list.size()) - 1;
    // Ties go to the even index: 0.5 picks entry 0, 1.5 and 2.5 pick entry 2.
    int index = Mathf::Clamp(Mathf::RoundToInt(indexColor * static_cast<float>(last)), 0, last);
    return list[static_cast<size_t>(index)];
}

int Operator::DrawNumber(const std::vector<int>& list) const {
    return GateNumber(n_usedVisual ? n_usedVisual->m_indexColor : 0.f, list, m_operator);
}

void Operator::FitLabel() {
    if (!m_operatorText) return;
    Canvas* canvas = m_operatorText->canvas();
    if (!canvas) return;
    // The tighter side decides: a 4 x 2 gate gives 3.4 / 3.2 = 1.06 by width and 2 / 1.3 = 1.54 by
    // height, so 1.06 is used.
    const float byWidth = (m_size.x - kLabelInset) / kLabelWidth;
    const float byHeight = m_size.y / kLabelHeight;
    const float s = Mathf::Clamp(std::min(byWidth, byHeight), kLabelMinScale, kLabelMaxScale);
    // The canvas's own scale maps canvas units to world units: keep it under ours.
    Transform* t = canvas->transform();
    // Captured once, before the first scaling; reading it on each call would multiply the fits
    // together.
    if (!m_HasLabelRest) {
        m_LabelRest = t->localScale();
        m_HasLabelRest = true;
    }
    t->SetLocalScale(Vector3(m_LabelRest.x * s, m_LabelRest.y * s, m_LabelRest.z));
}

void Operator::UpdateOperator(int _newValue) {
    m_operator = std::max(_newValue, 0);
    m_Shown = m_hideObstacle ? std::string(kHiddenText) : m_prefixOperator + std::to_string(m_operator);
    if (m_operatorText) m_operatorText->text = m_Shown;
}

const std::string& Operator::ShownText() const { return m_Shown; }

void Operator::AnimateText() {
    if (!m_operatorText) return;
    Transform* t = m_operatorText->transform();
    // Finish the running bounce first, so the text always comes back to its size.
    Tweens::Kill(t, true);
    if (!m_HasTextRest) {
        m_TextRest = t->localScale();
        m_HasTextRest = true;
    }
    t->SetLocalScale(m_TextRest);
    // Two yoyo loops are one trip out and one back, ending at m_TextRest.
    Tween::Scale(t, m_TextRest * kTextBounce, kTextBounceDuration).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
}

void Operator::RevealMysterie() {
    if (!m_hideObstacle) return;
    // Must be cleared before UpdateOperator, which would otherwise write the hidden text again.
    m_hideObstacle = false;
    if (m_mysterieObject)
        if (auto* animator = m_mysterieObject->GetComponent<Animator>()) animator->Play(ObstacleVisual::kRevealClip);
    if (m_revealFx) m_revealFx->Play();
    UpdateOperator(m_operator);
}
