/*
 * Looks each length up afresh in the global theme and caches nothing here; a font size of 40 gives
 * a line of 52.
 */
#include "game/ui/ThemeMetrics.h"

#include "engine/ui/UiStyle.h"
#include "engine/ui/UiTheme.h"

namespace {
UiStyle StyleOf(const std::string& type) {
    UiStyle s;
    UiTheme::Global().Resolve(type, s);
    return s;
}
}  // namespace

float ThemeMetrics::Padding(const std::string& type) { return StyleOf(type).padding; }
float ThemeMetrics::Separation(const std::string& type) { return StyleOf(type).separation; }
float ThemeMetrics::LineHeight(const std::string& type) { return StyleOf(type).fontSize * 1.3f; }
