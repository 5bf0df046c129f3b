/*
 * Builds the overlay's card in code and turns a gauge value into a number and a needle angle.
 * Create wires the parts into the view, then calls Hide and UpdateJauge to give it its first
 * state. UpdateJauge works whether the overlay is shown or not. Both readings go through GaugeT,
 * so the number and the needle move together.
 */
#include "game/leaderboard/InTheTopView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/leaderboard/LeaderboardConfig.h"

namespace {
// Gauge values up to 0.05 count as empty and the rest is stretched over 0 to 1: 0.24 gives 0.19 /
// 0.95 = 0.2.
float GaugeT(float coef) { return std::clamp((coef - 0.05f) / 0.95f, 0.f, 1.f); }
}  // namespace

int InTheTopView::NumberFor(float coef) {
    // nearbyint rounds halves to even in the default rounding mode.
    double n = std::nearbyint(static_cast<double>(GaugeT(coef)) * 69.0 + 30.0);
    // A gauge of 0.24 gives 0.2 * 69 + 30 = 43.8, shown as 44.
    return std::clamp(static_cast<int>(n), 0, 99);
}

float InTheTopView::NeedleShareFor(float coef) { return std::clamp(GaugeT(coef) * 0.6f + 0.4f, 0.f, 1.f); }

// InTheTopView [Panel (group) [SafeArea [Column [Card [Content [Title, Dial [Needle], Number]]]]]]:
// a small card at the top right, under the HUD's bar.
InTheTopView* InTheTopView::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Hud);
    auto* view = canvas->gameObject()->AddComponent<InTheTopView>();
    if (auto config = LeaderboardConfig::Current()) view->m_RotationMinMax = config->RotationMinMax;
    CanvasGroup* panel = UIBuilder::Panel(canvas->transform(), "Panel");
    view->m_Group = panel;
    SafeAreaPanel* safe = UIBuilder::SafeArea(panel->transform(), {.name = "SafeArea", .margins = {0, 300, 30, 0}});
    BoxContainer* column = UIBuilder::VBox(safe->transform(), {.name = "Column", .alignment = BoxAlignment::Begin});
    MarginContainer* card = UIBuilder::Margin(column->transform(), {.name = "Card", .margins = Margins::All(24),
                                                                     .horizontal = SizeFlags::ShrinkEnd, .vertical = SizeFlags::ShrinkBegin});
    card->gameObject()->AddComponent<Image>()->raycastTarget = false;
    UIBuilder::SetStyle(card, "InTheTopCard");
    BoxContainer* content = UIBuilder::VBox(card->transform(), {.name = "Content", .separation = 12});
    view->m_JaugeObject = card->gameObject();
    Text* title = UIBuilder::Text(content, {.name = "Title", .text = Localization::GetTranslation("InTheTop.Title"),
                                            .style = "InTheTopTitle", .autoSize = true});
    UIBuilder::SetLayout(title->rectTransform(), {.minimumSize = {300, 60}});
    // The dial: the upper half of a disc (the element clips the lower
    // half), the hub and the needle at the middle of its bottom edge.
    CenterContainer* dialBox = UIBuilder::Center(content->transform(), {.name = "DialBox", .minimumSize = {300, 140}});
    RectTransform* dial = UIBuilder::Element(dialBox->transform(), "Dial", {260, 140});
    UIBuilder::SetLayout(dial, {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = {260, 140}});
    dial->gameObject()->AddComponent<RectMask2D>();
    Image* face = UIBuilder::Image(dial, {.name = "Face", .style = "InTheTopDial", .size = {260, 260}, .raycastTarget = false});
    // The disc's centre sits 10 above the dial's bottom edge, so its radius of 130 reaches exactly
    // the dial's height of 140.
    face->rectTransform()->Place({0.5f, 0.f}, {0, 10}, {260, 260});
    RectTransform* needle = UIBuilder::Element(dial->transform(), "Needle", {14, 120});
    // The pivot is the needle's bottom end, on the same point as the hub's centre, so turning it
    // swings the tip about the hub.
    needle->Place({0.5f, 0.f}, {0, 10}, {14, 120}, {0.5f, 0.f});
    UIBuilder::Image(needle, {.name = "Arrow", .style = "InTheTopNeedle", .raycastTarget = false, .stretch = true});
    Image* hub = UIBuilder::Image(dial, {.name = "Hub", .style = "InTheTopHub", .size = {40, 40}, .raycastTarget = false});
    hub->rectTransform()->Place({0.5f, 0.f}, {0, 10}, {40, 40});
    view->m_FlecheTransform = needle->transform();
    view->m_Text = UIBuilder::Text(content, {.name = "Number", .style = "InTheTopNumber", .autoSize = true});
    UIBuilder::SetLayout(view->m_Text->rectTransform(), {.minimumSize = {300, 90}});
    // Hide needs m_Group, set above. The gauge is then set to its minimum, so the card holds a
    // number and an angle before its first showing.
    view->Hide();
    view->UpdateJauge(0.f);
    return view;
}

void InTheTopView::Show() {
    if (!m_Group) return;
    m_Group->alpha = 1.f;
    m_Group->interactable = true;
    m_Group->blocksRaycasts = true;
    if (m_JaugeObject) m_JaugeObject->SetActive(true);
}

void InTheTopView::Hide() {
    if (!m_Group) return;
    // Being transparent does not stop a canvas group from catching touches, so these go off with
    // the alpha. The objects stay active.
    m_Group->alpha = 0.f;
    m_Group->interactable = false;
    m_Group->blocksRaycasts = false;
}

bool InTheTopView::IsShown() const { return m_Group && m_Group->alpha > 0.f; }

void InTheTopView::UpdateJauge(float coef) {
    if (m_Text) m_Text->text = Localization::GetTranslation("InTheTop.Number", NumberFor(coef));
    if (m_FlecheTransform) {
        float u = NeedleShareFor(coef);
        // With the default range of 75 to -75, an empty gauge has a share of 0.4 and stands at 15
        // degrees; a full one stands at -75.
        float z = m_RotationMinMax.x + u * (m_RotationMinMax.y - m_RotationMinMax.x);
        m_FlecheTransform->SetLocalEulerAngles({0, 0, z});
    }
}
