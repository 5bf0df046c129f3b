#include "engine/ui/SafeAreaPanel.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
Margins g_Insets;
}  // namespace

void SafeAreaPanel::SetScreenInsets(const Margins& pixels) { g_Insets = pixels; }
const Margins& SafeAreaPanel::screenInsets() { return g_Insets; }

float SafeAreaPanel::Scale() const {
    RectTransform* rt = rectTransform();
    Canvas* root = rt ? rt->rootCanvas() : nullptr;
    float s = root ? root->scaleFactor() : 1.f;
    return s > 0.f ? s : 1.f;
}

Margins SafeAreaPanel::EffectiveMargins() {
    m_UsedInsets = g_Insets;
    m_UsedScale = Scale();
    Margins m = margins();
    float k = 1.f / m_UsedScale;
    return {m.left + g_Insets.left * k, m.top + g_Insets.top * k, m.right + g_Insets.right * k,
            m.bottom + g_Insets.bottom * k};
}

bool SafeAreaPanel::NeedsSort() { return !(g_Insets == m_UsedInsets) || Scale() != m_UsedScale; }
