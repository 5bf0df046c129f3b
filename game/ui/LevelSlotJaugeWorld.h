// One level's slot in the world gauge: its number on a background coloured
// by where the level stands; the level being played pulses for ever.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/ui/LevelState.h"

class Image;
class Text;

class LevelSlotJaugeWorld : public Component {
public:
    Text* m_TextLevel = nullptr;
    Image* m_FondImage = nullptr;
    Image* m_JaugeImage = nullptr;
    Color m_ColorActualLevel = Color(1.f, 0.82f, 0.25f, 1.f);
    Color m_ColorNextLevel = Color(0.35f, 0.4f, 0.55f, 1.f);
    Color m_ColorCompletedLevel = Color(0.02f, 0.7f, 0.53f, 1.f);

    void Init(int level, LevelState levelState);
};
