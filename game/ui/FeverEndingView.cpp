/*
 * Builds a vertical gauge and moves it only in answer to the fever manager's events, which Awake
 * subscribes to. Visibility lies in the canvas group, while the pops scale the gauge's own
 * transform, label and bar together. A single number from the fever sets both the height of the
 * fill and its colour, the latter mixed between two colours read from the theme.
 */
#include "game/ui/FeverEndingView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UiTheme.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/gameplay/FeverEndingManager.h"
#include "game/run/GameManager.h"

FeverEndingView* FeverEndingView::Create() {
    ::Canvas* canvas = UIBuilder::Canvas("FeverEndingView", SortingOrders::Hud);
    // Added before the view, since Awake looks for the group on this same object.
    canvas->gameObject()->AddComponent<CanvasGroup>();
    auto* view = canvas->gameObject()->AddComponent<FeverEndingView>();
    // SafeArea [Column [Row [Gauge [Label, Bar [Back, Fill]]]]]: a thin gauge on the right edge, mid-height, beside the level's wall.
    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(), {.name = "SafeArea", .margins = {.left = 10.f, .right = 10.f}});
    BoxContainer* column = UIBuilder::VBox(area->transform(), {.name = "Column", .alignment = BoxAlignment::Center});
    BoxContainer* row = UIBuilder::HBox(column->transform(), {.name = "Row", .alignment = BoxAlignment::End, .vertical = SizeFlags::ShrinkCenter});
    BoxContainer* gauge = UIBuilder::VBox(row->transform(), {.name = "Gauge", .separation = 10.f, .horizontal = SizeFlags::ShrinkEnd,
                                                             .vertical = SizeFlags::ShrinkCenter, .minimumSize = {120.f, 0.f}});
    Text* label = UIBuilder::Text(gauge, {.name = "Label", .text = Localization::GetTranslation("HUD.Fever"), .style = "Counter",
                                          .size = {120.f, 50.f}, .autoSize = true});
    UIBuilder::SetLayout(label->rectTransform(), {.minimumSize = {120.f, 50.f}});
    RectTransform* bar = UIBuilder::Element(gauge->transform(), "Bar", {70.f, 560.f});
    UIBuilder::SetLayout(bar, {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {70.f, 560.f}});
    UIBuilder::Image(bar, {.name = "Back", .style = "GaugeBack", .raycastTarget = false, .stretch = true});
    // Starts empty and fills along its height; the picture stays in m_SpriteJauge for UpdateJauge
    // to drive.
    view->m_SpriteJauge = UIBuilder::Image(bar, {.name = "Fill", .style = "FeverGauge", .fillMethod = FillMethod::Vertical,
                                                 .fillAmount = 0.f, .raycastTarget = false, .stretch = true});
    view->m_JaugeTransform = gauge->transform();
    return view;
}

void FeverEndingView::Awake() {
    m_Group = gameObject()->GetComponent<CanvasGroup>();
    UiStyle style;
    // When the theme has no such style, both colours keep their white default and the fill stays
    // white at every value.
    if (UiTheme::For(gameObject()).Resolve("FeverGauge", style)) {
        m_JaugeColorLow = style.gradientBottom;
        m_JaugeColorHigh = style.gradientTop;
    }
    // The picture's own gradient is switched off because UpdateJauge gives the whole fill one flat
    // colour, which changes with the value.
    if (m_SpriteJauge) m_SpriteJauge->gradient = false;
    Hide();
    // The fever drives the gauge.
    if (FeverEndingManager* fever = FeverEndingManager::Instance()) {
        fever->OnShowGauge.Add(this, [this] {
            // Emptied before it is shown, so the level left by an earlier fever is not seen.
            UpdateJauge(0.f);
            Show();
        });
        fever->OnUpdateGauge.Add(this, [this](float x) { UpdateJauge(x); });
        fever->OnGaugeFeverOn.Add(this, [this] { FeverOn(); });
        fever->OnHideGauge.Add(this, [this] { Hide(); });
    }
}

void FeverEndingView::Show() {
    if (m_Group) {
        m_Group->alpha = 1.f;
        m_Group->interactable = true;
        m_Group->blocksRaycasts = true;
    }
    if (!m_JaugeTransform) return;
    m_JaugeTransform->gameObject()->SetActive(true);
    const Vector3 present = m_JaugeTransform->localScale();
    m_JaugeTransform->SetLocalScale(present * 0.2f);
    Tween::Scale(m_JaugeTransform, present, 0.2f).SetEase(Ease::Linear);
}

// Only the canvas group changes: the objects stay active and the gauge's scale is left as it is.
// Clearing blocksRaycasts keeps the invisible canvas from catching touches.
void FeverEndingView::Hide() {
    if (!m_Group) return;
    m_Group->alpha = 0.f;
    m_Group->interactable = false;
    m_Group->blocksRaycasts = false;
}

// Mixes each channel on its own, alpha included. With a low red of 0.2 and a high red of 1.0, a
// coef of 0.25 gives 0.4. The clamp holds values outside 0..1 at the end colours.
Color FeverEndingView::JaugeColor(float coef) const {
    const float t = std::clamp(coef, 0.f, 1.f);
    const Color& a = m_JaugeColorLow;
    const Color& b = m_JaugeColorHigh;
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), Mathf::Lerp(a.a, b.a, t)};
}

void FeverEndingView::UpdateJauge(float coef) {
    if (!m_SpriteJauge) return;
    // m_FillMax scales the height but not the colour: at 0.9, a coef of 0.5 fills 0.45 of the bar
    // and still takes the colour halfway.
    m_SpriteJauge->fillAmount = m_FillMax * coef;
    m_SpriteJauge->color = JaugeColor(coef);
}

void FeverEndingView::FeverOn() {
    if (!m_JaugeTransform) return;
    const Vector3 present = m_JaugeTransform->localScale();
    // From a scale of 1 the gauge jumps to 1.3, is back at 1 after 0.2 s, rests, then shrinks to 0
    // between 1.0 s and 1.2 s. The delay keeps the two tweens from writing the scale at the same
    // time.
    m_JaugeTransform->SetLocalScale(present * 1.3f);
    Tween::Scale(m_JaugeTransform, present, 0.2f).SetEase(Ease::Linear);
    Tween::Scale(m_JaugeTransform, 0.f, 0.2f).SetEase(Ease::Linear).SetDelay(1.f);
}

void FeverEndingView::RegisterGallery() {
    GalleryRegistry::Register("FeverEndingView", {{"", [](std::string& error) {
                                                       FeverEndingView* view = Instance();
                                                       if (!view) {
                                                           error = "the game scene has no fever gauge";
                                                           return false;
                                                       }
                                                       // After the first cup's fill has begun step 0 (a new step hides the gauge).
                                                       Engine::RunHeadlessUntil(
                                                           [] { return GameManager::Instance() && GameManager::Instance()->m_CurrentStep >= 0; },
                                                           600, 1.f / 60.f);
                                                       // Set by hand in place of the fever's events: 0.65
                                                       // gives a fill and a colour between the two ends.
                                                       view->Show();
                                                       view->UpdateJauge(0.65f);
                                                       // Twenty frames of a sixtieth are about 0.33 s,
                                                       // longer than the 0.2 s pop, so the gauge is at its
                                                       // full size.
                                                       Engine::RunHeadless(20, 1.f / 60.f);
                                                       return true;
                                                   }}});
}
