/*
 * Builds the coin counter and keeps its number and pop in step with the value. Create makes the
 * elements and then assigns _root and _value; Initialize and UpdateValue both end in the
 * two-argument UpdateValue, which writes the number and may start the pop.
 */
#include "game/ui/CurrencyView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIBuilder.h"

CurrencyView* CurrencyView::Create(Transform* parent) {
    CanvasGroup* group = UIBuilder::Panel(parent, "CurrencyView");
    UIBuilder::SetLayout(group->gameObject()->GetComponent<RectTransform>(), {.horizontal = SizeFlags::ShrinkEnd, .vertical = SizeFlags::ShrinkCenter,
                                                 .minimumSize = {240.f, 110.f}});
    // Pill [Row [Coin, Value]]: the pill pops, not the row's place.
    Image* pill = UIBuilder::Image(group, {.name = "Pill", .style = "GaugeBack", .raycastTarget = false, .stretch = true});
    BoxContainer* row = UIBuilder::HBox(pill->transform(), {.name = "Row", .separation = 12.f, .alignment = BoxAlignment::Center});
    Image* coin = UIBuilder::Image(row, {.name = "Coin", .sprite = "icon_coin", .style = "CoinIcon", .size = {80.f, 80.f},
                                         .iconTint = true, .raycastTarget = false});
    UIBuilder::SetLayout(coin->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                .minimumSize = {80.f, 80.f}});
    Text* value = UIBuilder::Text(row, {.name = "Value", .text = "0", .style = "Counter", .size = {130.f, 90.f}, .autoSize = true});
    UIBuilder::SetLayout(value->rectTransform(), {.vertical = SizeFlags::ShrinkCenter, .minimumSize = {130.f, 90.f}});
    auto* view = group->gameObject()->AddComponent<CurrencyView>();
    view->_root = pill->transform();
    view->_value = value;
    return view;
}

void CurrencyView::Awake() {
    View<CurrencyView>::Awake();
    // The resting scale is what each pop returns to and is compared with. If _root is not yet
    // assigned when this runs, _scale keeps its default of one.
    if (_root) _scale = _root->localScale();
}

void CurrencyView::UpdateValue(int value, bool animate) {
    // The number is written before the early exits, so it is right even when no pop starts.
    if (_value) _value->text = std::to_string(value);
    if (!animate || !_root) return;
    // Only from rest: a pop already running keeps going.
    if ((_root->localScale() - _scale).sqrMagnitude() >= 1e-10f) return;
    Tweens::Kill(_root);
    // From a resting scale of 1 the pill jumps to 1.2 and shrinks back within kPopDuration; until
    // then its distance from rest blocks another pop.
    _root->SetLocalScale(_scale * 1.2f);
    Tween::Scale(_root, _scale, kPopDuration);
}
