/*
 * Moves a banner between a resting place off screen and an anchor on screen, with one tween
 * sequence at a time. Show and Hide both stop the running sequence before building their own, so
 * either may be called at any moment. Show ends by calling Hide, and Hide ends by switching the
 * canvas off. Both sequences are linked to the view.
 */
#include "game/retention/CurrencyBonusLevelNotificationView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"

std::string CurrencyBonusLevelNotificationView::NotificationText(int levelsLeft) {
    return Localization::GetPlural("Bonus.LevelsUntilBonus", levelsLeft);
}

void CurrencyBonusLevelNotificationView::Awake() {
    _canvas = GetComponent<Canvas>();
    if (_root) _defaultPosition = _root->position();
    Hide();
}

void CurrencyBonusLevelNotificationView::Show(int levelsLeft) {
    if (_canvas) _canvas->SetEnabled(true);
    if (_root) _root->SetPosition(_defaultPosition);
    if (_text) _text->text = NotificationText(levelsLeft);
    // A slide still running, such as the Hide that Awake starts, would pull the banner back and
    // switch the canvas off.
    StopAnimation();
    if (!_root || !_anchor) return;
    _sequence = Sequence::Create();
    _sequence.SetTarget(this).SetLink(this);
    // The banner arrives 1 s after the call, and Hide starts at 3 s.
    _sequence.AppendInterval(0.5f)
        .Append(Tween::Move(_root.get(), _anchor->position(), 0.5f).SetEase(Ease::OutSine))
        .AppendInterval(2.f)
        .AppendCallback([this] { Hide(); });
}

void CurrencyBonusLevelNotificationView::Hide() {
    StopAnimation();
    // With no banner to slide, the canvas goes off at once.
    if (!_root) {
        if (_canvas) _canvas->SetEnabled(false);
        return;
    }
    _sequence = Sequence::Create();
    _sequence.SetTarget(this).SetLink(this);
    // The move starts from wherever the banner is now, so a Hide in the middle of Show slides back
    // from there.
    _sequence.Append(Tween::Move(_root.get(), _defaultPosition, 0.5f).SetEase(Ease::InSine)).AppendCallback([this] {
        if (_root) _root->SetPosition(_defaultPosition);
        if (_canvas) _canvas->SetEnabled(false);
    });
}

void CurrencyBonusLevelNotificationView::StopAnimation() {
    if (!_sequence) return;
    _sequence.Kill();
    if (_root) Tweens::Kill(_root.get());
}

CurrencyBonusLevelNotificationView* CurrencyBonusLevelNotificationView::Create() {
    Canvas* canvas = UIBuilder::Canvas("CurrencyBonusLevelNotification", SortingOrders::Banner);
    Transform* top = canvas->transform();

    // The anchor is an empty element that only marks a position: 300 below the top edge, while the
    // banner rests 200 above it.
    RectTransform* anchor = UIBuilder::Element(top, "Anchor", {900, 170});
    anchor->Place({0.5f, 1.f}, {0, -300}, {900, 170});

    // Its colours, corners and lettering are the theme's "Banner" type.
    Image* banner = UIBuilder::Image(top, {.name = "Banner", .style = "Banner", .size = {900, 170}, .raycastTarget = false,
                                           .anchor = {0.5f, 1.f}, .position = {0, 200}});  // just above the top edge
    Text* text = UIBuilder::Text(banner, {.name = "Text", .style = "Banner", .autoSize = true, .stretch = true});

    auto* view = canvas->gameObject()->AddComponent<CurrencyBonusLevelNotificationView>();
    view->_root = banner->transform();
    view->_anchor = anchor->transform();
    view->_text = text;
    return view;
}
