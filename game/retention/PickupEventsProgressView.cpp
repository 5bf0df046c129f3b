/*
 * Draws an event's progress from two values, the shown fraction and the required count.
 * SetProgress sets the required count at once and moves the fraction, directly or by a tween; both
 * ways go through Apply, which derives the fill width and the text. Create builds the parts and
 * leaves the bar empty until the first SetProgress.
 */
#include "game/retention/PickupEventsProgressView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/retention/CollectibleLooks.h"

void PickupEventsProgressView::SetEvent(const EventModel& theme) {
    if (title) title->text = theme.eventName;
    if (icon) icon->sprite = theme.icon.empty() ? CollectibleLooks::SpriteFor(theme.type) : theme.icon;
}

// At 3 of 10 on a bar 650 wide the fill is 195 wide. The clamp also bounds the text, so 12 of 10
// reads as 10. Rounding is needed because 0.7f times 10 lies just under 7 and a plain cast would
// give 6.
void PickupEventsProgressView::Apply(float fraction) {
    m_Fraction = std::clamp(fraction, 0.f, 1.f);
    if (fill && bar) {
        const float full = bar->sizeDelta().x;
        fill->rectTransform()->SetSizeDelta({full * m_Fraction, fill->rectTransform()->sizeDelta().y});
    }
    // The shown count: the bar's share of the required count, ties to even.
    if (progressText)
        progressText->text = Localization::GetTranslation(
            "PickupEvents.Progress", static_cast<int>(std::nearbyint(static_cast<double>(m_Required) * m_Fraction)), m_Required);
}

Promise<> PickupEventsProgressView::SetProgress(int count, int required, bool instantly) {
    // At least 1, so the division below also holds for a required count of 0.
    m_Required = std::max(1, required);
    const float to = static_cast<float>(count) / static_cast<float>(m_Required);
    // Stops a fill still running, which is found by its SetTarget(this); otherwise both would
    // write their fractions through Apply. The new fill starts from where the old one stood.
    Tweens::Kill(this);
    if (instantly || progressDuration <= 0.f) {
        Apply(to);
        return Promise<>::Resolved();
    }
    Promise<> done;
    Tween::Value(m_Fraction, to, progressDuration, [this](float f) { Apply(f); })
        .SetTarget(this)
        .SetEase(Ease::OutQuad)
        .OnComplete([done]() mutable { done.Resolve(); });
    return done;
}

RectTransform* PickupEventsProgressView::Target() const { return icon ? icon->rectTransform() : nullptr; }

PickupEventsProgressView* PickupEventsProgressView::Create(Transform* parent, Vector2 size) {
    RectTransform* root = UIBuilder::Element(parent, "Progress", size);
    UIBuilder::SetLayout(root, {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = size});
    BoxContainer* row = UIBuilder::HBox(root->transform(), {.name = "Row", .separation = 20, .alignment = BoxAlignment::Center});
    Image* icon = UIBuilder::Image(row, {.name = "Icon", .size = {size.y, size.y}, .raycastTarget = false});
    UIBuilder::SetLayout(icon->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                 .minimumSize = {size.y, size.y}});
    BoxContainer* column = UIBuilder::VBox(row->transform(), {.name = "Column", .separation = 8, .alignment = BoxAlignment::Center});
    UIBuilder::SetLayout(column->rectTransform(), {.horizontal = SizeFlags::Fill | SizeFlags::Expand});
    // What the square icon and the row's gap of 20 leave: 820 - 150 - 20 = 650 on the gameplay
    // panel, 310 - 120 - 20 = 170 on the menu.
    const float barWidth = size.x - size.y - 20.f;
    Text* title = UIBuilder::Text(column, {.name = "Title", .style = "Body", .size = {barWidth, size.y * 0.36f}, .autoSize = true});
    UIBuilder::SetLayout(title->rectTransform(), {.minimumSize = {barWidth, size.y * 0.36f}});
    Image* back = UIBuilder::Image(column, {.name = "Bar", .style = "GaugeBack", .size = {barWidth, size.y * 0.36f}, .raycastTarget = false});
    UIBuilder::SetLayout(back->rectTransform(), {.minimumSize = {barWidth, size.y * 0.36f}});
    // Anchored and pivoted at the left edge, so a growing width extends to the right.
    Image* fill = UIBuilder::Image(back, {.name = "Fill", .style = "GaugeFill", .size = {0.f, size.y * 0.36f}, .raycastTarget = false,
                                          .anchor = {0.f, 0.5f}, .pivot = {0.f, 0.5f}});
    Text* count = UIBuilder::Text(back, {.name = "Count", .style = "Counter", .autoSize = true, .stretch = true});
    auto* view = root->gameObject()->AddComponent<PickupEventsProgressView>();
    view->title = title;
    view->icon = icon;
    view->fill = fill;
    view->bar = back->rectTransform();
    view->progressText = count;
    view->Apply(0.f);
    return view;
}
