/*
 * Builds and drives a title banner whose visibility is the alpha of its CanvasGroup. The Display
 * overloads chain from colour to title to the play itself, each setting its own part first.
 * Display raises alpha at once, while Hide keeps it up until the shrinking play resolves, so
 * IsShown stays true during the shrink. Both store their play's promise in m_Played.
 */
#include "game/ui/LevelBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/GalleryRegistry.h"
#include "game/config/Localization.h"
#include "engine/ui/UIBuilder.h"
#include "game/foundation/UiScaleAnimationView.h"

LevelBanner* LevelBanner::Create(Transform* parent) {
    CanvasGroup* group = UIBuilder::Panel(parent, "LevelBanner");
    group->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.f, 0.f}, {760.f, 150.f});
    UIBuilder::SetLayout(group->gameObject()->GetComponent<RectTransform>(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                 .minimumSize = {760.f, 150.f}});
    auto* banner = group->gameObject()->AddComponent<LevelBanner>();
    banner->m_Image = UIBuilder::Image(group, {.name = "Background", .style = "Banner", .raycastTarget = false, .stretch = true});
    banner->m_Title = UIBuilder::Text(group, {.name = "Title", .style = "Banner", .autoSize = true, .stretch = true});
    auto* anim = group->gameObject()->AddComponent<UiScaleAnimationView>();
    anim->duration = 0.35f;
    return banner;
}

void LevelBanner::Awake() {
    m_Animation = gameObject()->GetComponent<UiScaleAnimationView>();
    m_CanvasGroup = gameObject()->GetComponent<CanvasGroup>();
    if (m_CanvasGroup) {
        m_CanvasGroup->alpha = 0.f;
        m_CanvasGroup->interactable = false;
        m_CanvasGroup->blocksRaycasts = false;
    }
    // Starts out resolved, so waiting on Played() before any display does not hang.
    m_Played = Promise<>::Resolved();
}

// The colour stays on the image, so a later display without one reuses it.
void LevelBanner::Display(const std::string& title, Color color) {
    if (m_Image) m_Image->color = color;
    Display(title);
}

void LevelBanner::Display(const std::string& title) {
    if (m_Title) m_Title->text = title;
    Display();
}

void LevelBanner::Display() {
    if (m_Animation) {
        // Rewound first, so a repeated display grows in from the start again.
        m_Animation->Rewind(true);
        m_Played = m_Animation->Play(false, true);
    }
    if (m_CanvasGroup) m_CanvasGroup->alpha = 1.f;
}

void LevelBanner::Hide() {
    if (!m_Animation) {
        // With no animation there is nothing to wait for: alpha drops at once and m_Played keeps
        // its earlier promise.
        if (m_CanvasGroup) m_CanvasGroup->alpha = 0.f;
        return;
    }
    m_Played = m_Animation->Play(false, false);
    // Clearing alpha before the play resolves would make the shrink invisible.
    m_Played.Then(this, [this] {
        if (m_CanvasGroup) m_CanvasGroup->alpha = 0.f;
    });
}

bool LevelBanner::IsShown() const { return m_CanvasGroup && m_CanvasGroup->alpha > 0.f; }

void LevelBanner::RegisterGallery() {
    GalleryRegistry::Register("LevelBanner", {{"", [](std::string& error) {
                                                   LevelBanner* banner = World::FindObjectOfType<LevelBanner>(true);
                                                   if (!banner) {
                                                       error = "the HUD has no level banner";
                                                       return false;
                                                   }
                                                   // Goes through the title-only overload, so the
                                                   // background keeps its current colour.
                                                   banner->Display(Localization::GetTranslation("HUD.BonusLevel"));
                                                   return true;
                                               }}});
}
