/*
 * Swaps the subtree's theme and moves the epoch so elements restyle.
 */
#include "engine/ui/UiThemeScope.h"

void UiThemeScope::SetTheme(std::shared_ptr<UiTheme> theme) {
    m_Theme = std::move(theme);
    UiTheme::BumpEpoch();
}
