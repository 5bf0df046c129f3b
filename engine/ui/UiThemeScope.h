// Sets a theme for a subtree: every styled element at or below this object
// takes its style from this theme instead of the global one (a preview, a
// screen with a look of its own). Enabling, disabling or changing it
// restyles the elements below on the next frame.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/UiTheme.h"

class UiThemeScope : public Component {
public:
    void SetTheme(std::shared_ptr<UiTheme> theme);
    UiTheme* theme() const { return m_Theme.get(); }

    void OnEnable() override { UiTheme::BumpEpoch(); }
    void OnDisable() override { UiTheme::BumpEpoch(); }
    void OnDestroy() override { UiTheme::BumpEpoch(); }

private:
    std::shared_ptr<UiTheme> m_Theme;
};
