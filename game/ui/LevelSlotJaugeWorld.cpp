/*
 * Fills one level slot with its number and state colour, and starts the pulse of the level being
 * played.
 */
#include "game/ui/LevelSlotJaugeWorld.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LevelSlotJaugeWorld::Init(int level, LevelState levelState) {
    if (m_TextLevel) m_TextLevel->text = std::to_string(level);
    // Without a background the pulse is skipped too.
    if (!m_FondImage) return;
    switch (levelState) {
        case LevelState::next: m_FondImage->color = m_ColorNextLevel; break;
        case LevelState::completed: m_FondImage->color = m_ColorCompletedLevel; break;
        case LevelState::actual:
            m_FondImage->color = m_ColorActualLevel;
            // Each way takes 0.5 s, so a full pulse lasts 1 s.
            Tween::Scale(transform(), 1.2f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetLink(this);
            break;
    }
}
