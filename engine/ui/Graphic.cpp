#include "engine/ui/Graphic.h"

#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIChanges.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTheme.h"

namespace {
// Every graphic that has woken, so styles are refreshed without walking trees.
std::vector<Graphic*>& Registry() {
    static std::vector<Graphic*> all;
    return all;
}

// Restyles before the UI lays out and draws.
class StyleSystem final : public EngineSystem {
public:
    void OnLateUpdate() override { Graphic::RefreshAllStyles(); }
};

void InstallStyleSystem() {
    static StyleSystem system;
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddSystem(&system, UISystem::kOrder - 10);
}

void WarnMissing(const std::string& type, const std::string& problem) {
    static std::set<std::string> warned;
    if (warned.insert(type).second) Debug::LogWarning("UI theme: \"" + type + "\" cannot be styled: " + problem);
}
}  // namespace

void NoteGraphicContentChanged(Graphic* owner) { owner->NoteContentChanged(); }

void Graphic::NoteContentChanged() {
    // Before the graphic has its rectangle (being made) no container holds it yet.
    if (RectTransform* r = m_Rect.get()) r->NoteContentChanged();
}

void Graphic::Awake() {
    rectTransform();
    NoteContentChanged();  // a text or a sprite more: its container measures it
    InstallStyleSystem();
    if (m_RegistryIndex == static_cast<size_t>(-1)) {
        m_RegistryIndex = Registry().size();
        Registry().push_back(this);
    }
    RefreshStyle();
}

void Graphic::OnDestroy() {
    NoteContentChanged();
    auto& all = Registry();
    if (m_RegistryIndex < all.size() && all[m_RegistryIndex] == this) {
        all[m_RegistryIndex] = all.back();
        all[m_RegistryIndex]->m_RegistryIndex = m_RegistryIndex;
        all.pop_back();
    }
    m_RegistryIndex = static_cast<size_t>(-1);
}

void Graphic::RefreshAllStyles() {
    // A type, a parent or a theme that changed notes a UI change or moves the
    // epoch; on other frames there is nothing to restyle.
    static uint64_t checkedAt = 0, checkedEpoch = 0;
    if (checkedAt == UIChanges::version() && checkedEpoch == UiTheme::Epoch()) return;
    checkedAt = UIChanges::version();
    checkedEpoch = UiTheme::Epoch();
    // By index: restyling writes fields only, it never makes or destroys graphics.
    auto& all = Registry();
    for (size_t i = 0; i < all.size(); ++i)
        if (Graphic* g = all[i]; !g->themeType.empty() || g->m_Styled) g->RefreshStyle();
}

bool Graphic::RefreshStyle() {
    // Nothing this depends on moved since the last look (the type and the
    // parent note UI changes, the theme moves its epoch).
    if (m_CheckedChange == UIChanges::version() && m_CheckedEpoch == UiTheme::Epoch()) return false;
    m_CheckedChange = UIChanges::version();
    m_CheckedEpoch = UiTheme::Epoch();
    if (themeType.empty()) {
        m_Styled = false;
        m_StyledType.clear();
        return false;
    }
    const Transform* parent = transform()->parent();
    if (themeType == m_StyledType && m_StyledEpoch == UiTheme::Epoch() && parent == m_StyledParent) return false;
    const bool sameType = themeType == m_StyledType && m_Styled;
    m_StyledType = themeType;
    m_StyledEpoch = UiTheme::Epoch();
    m_StyledParent = parent;
    const UiTheme& theme = UiTheme::For(gameObject());
    UiStyle s;
    if (!theme.Resolve(themeType, s)) {
        WarnMissing(themeType, theme.Problem(themeType));
        m_Styled = false;
        return false;
    }
    if (sameType && s == m_Style) return false;
    m_Style = s;
    m_Styled = true;
    ApplyStyle(m_Style);
    // A new font size or weight changes what the element needs: its container lays out again.
    if (RectTransform* r = rectTransform()) r->InvalidateMinimumSize();
    return true;
}

Color Graphic::Tinted(const Color& c, float groupAlpha) const {
    return {c.r * m_Tint.r, c.g * m_Tint.g, c.b * m_Tint.b, c.a * m_Tint.a * groupAlpha};
}

RectTransform* Graphic::rectTransform() {
    if (!m_Rect) {
        RectTransform* r = RectTransform::Of(gameObject());
        if (!r) r = gameObject()->AddComponent<RectTransform>();
        m_Rect = r;
    }
    return m_Rect.get();
}

Canvas* Graphic::canvas() const {
    RectTransform* r = RectTransform::Of(gameObject());
    return r ? r->canvas() : gameObject()->GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * m_Tint.r, color.g * m_Tint.g, color.b * m_Tint.b, color.a * m_Tint.a * groupAlpha};
}

DrawCommand& Graphic::AddCommand(DrawList& list, DrawCommand::Kind kind, const GraphicPlacement& at) {
    DrawCommand& c = list.Add(kind);
    c.rect = {at.center.x - at.size.x * 0.5f, at.center.y - at.size.y * 0.5f, at.size.x, at.size.y};
    c.rotation = at.rotation;
    return c;
}
