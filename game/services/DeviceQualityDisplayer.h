// Debug display of the two quality levels: the engine's graphics level and
// the gameplay tier that goes with it, refreshed every frame. Its two debug
// actions jump to level 5 and wipe the settings store.
#pragma once
#include <string>

#include "engine/core/Component.h"

class Text;

class DeviceQualityDisplayer : public Component {
public:
    Text* m_GraphicsQualityText = nullptr;  // "Graphics quality : <engine level name>"
    Text* m_GameplayQualityText = nullptr;  // "Gameplay quality: <tier name>"

    // The two lines as last shown.
    const std::string& GraphicsQualityLine() const { return m_GraphicsLine; }
    const std::string& GameplayQualityLine() const { return m_GameplayLine; }

    void SetLevel5();  // stores 5 as the level number
    void ClearPrefs();  // deletes every stored key and saves

    void Update() override;

private:
    std::string m_GraphicsLine;
    std::string m_GameplayLine;
};
