/*
 * Screen insets and the banner height are file-wide pixel values; a panel divides them by its root
 * canvas's scale factor and adds them to its own margins. EffectiveMargins records the insets and
 * scale it used, and NeedsSort reports true once the current ones differ from that record.
 */
#include "engine/ui/SafeAreaPanel.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIChanges.h"

namespace {
Margins g_Insets;
float g_Banner = 0.f;
}  // namespace

void SafeAreaPanel::SetScreenInsets(const Margins& pixels) {
    g_Insets = pixels;
    UIChanges::Note();
}
const Margins& SafeAreaPanel::screenInsets() { return g_Insets; }
void SafeAreaPanel::SetBannerHeight(float pixels) {
    g_Banner = pixels > 0.f ? pixels : 0.f;
    UIChanges::Note();
}
float SafeAreaPanel::bannerHeight() { return g_Banner; }

Margins SafeAreaPanel::Insets() const {
    Margins m = g_Insets;
    if (clearsBanner) m.bottom += g_Banner;
    return m;
}

float SafeAreaPanel::Scale() const {
    RectTransform* rt = rectTransform();
    Canvas* root = rt ? rt->rootCanvas() : nullptr;
    float s = root ? root->scaleFactor() : 1.f;
    // With no canvas or a zero scale this gives 1, so the division in AppliedMargins stays finite.
    return s > 0.f ? s : 1.f;
}

Margins SafeAreaPanel::AppliedMargins() const {
    const Margins in = Insets();
    const Margins m = margins();
    // At a scale of 2, a 90-pixel inset adds 45 units.
    const float k = 1.f / Scale();
    return {m.left + in.left * k, m.top + in.top * k, m.right + in.right * k, m.bottom + in.bottom * k};
}

Margins SafeAreaPanel::EffectiveMargins() {
    m_UsedInsets = Insets();
    m_UsedScale = Scale();
    return AppliedMargins();
}

bool SafeAreaPanel::NeedsSort() { return !(Insets() == m_UsedInsets) || Scale() != m_UsedScale; }
