/*
 * Plays the animation for a caught collectible as one chain and builds the canvas it runs on. A
 * Sequence does the pop, the slide and the flight; its last callback hands over to the progress
 * view's promise, then to a delay and the slide back up. With the default durations that is 0.5 +
 * 0.2 + 0.3 + 0.2 + 0.2, about 1.4 s. The required count is taken from the progress view, so it
 * must have been set there beforehand.
 */
#include "game/retention/PickupEventsGameplayScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/SortingOrders.h"
#include "game/retention/CollectibleLooks.h"
#include "game/retention/PickupEventsProgressView.h"

bool PickupEventsGameplayScreen::IsShown() const { return panel && panel->gameObject()->activeInHierarchy(); }

Promise<> PickupEventsGameplayScreen::PlayProgressIncrease(int newCount, const EventModel& theme, const Vector3& worldPosition) {
    if (!panel || !progressView || !pickupIcon) return Promise<>::Rejected("The gameplay panel is not built");
    // The resting place is taken once, on the first play: a finished play leaves the panel at its
    // hidden height, and reading it again would make that the place to slide to.
    if (!m_HasResting) {
        m_Resting = panel->anchoredPosition();
        m_HasResting = true;
    }
    // Hidden just above the top edge, by its own height.
    const Vector2 hidden(0.f, panel->sizeDelta().y);
    panel->gameObject()->SetActive(true);
    panel->SetAnchoredPosition(hidden);
    // The icon starts where the collectible was on screen.
    RectTransform* icon = pickupIcon->rectTransform();
    pickupIcon->sprite = theme.icon.empty() ? CollectibleLooks::SpriteFor(theme.type) : theme.icon;
    pickupIcon->gameObject()->SetActive(true);
    // Without a camera, or when the point can't be mapped, the icon pops wherever it was left.
    if (Camera* cam = Camera::main()) {
        const Vector3 s = cam->WorldToScreenPoint(worldPosition);
        Vector2 local;
        if (icon->parentRect() && icon->parentRect()->ScreenPointToLocalPoint({s.x, s.y}, local)) icon->SetAnchoredPosition(local);
    }
    icon->transform()->SetLocalScale(Vector3::zero());
    Promise<> done;
    Ref<PickupEventsGameplayScreen> self = this;
    Sequence seq = Sequence::Create();
    seq.SetLink(this);
    seq.Append(Tween::Scale(icon->transform(), pickupScale, pickupScaleUpDuration).SetEase(Ease::OutBack));
    seq.Join(Tween::To([p = panel] { return p ? p->anchoredPosition().y : 0.f; },
                       [p = panel](float y) { if (p) p->SetAnchoredPosition({0.f, y}); }, m_Resting.y, showHideDuration)
                 .SetEase(Ease::OutQuad));
    RectTransform* target = progressView->Target();
    // The target's position is read here and not while the sequence is built, when the panel is
    // still above the screen and the icon would fly there.
    seq.AppendCallback([self, target] {
        if (!self || !target || !self->pickupIcon) return;
        Tween::Move(self->pickupIcon->transform(), target->transform()->position(), self->movePickupToBarDuration)
            .SetEase(Ease::InOutQuad);
        Tween::Scale(self->pickupIcon->transform(), 1.f, self->movePickupToBarDuration).SetEase(Ease::Linear);
    });
    // The flight's tweens are started by the callback and are no part of the sequence, so this
    // interval holds the next step back until the icon has landed.
    seq.AppendInterval(movePickupToBarDuration);
    seq.AppendCallback([self, newCount, done]() mutable {
        if (!self) return;
        if (self->pickupIcon) self->pickupIcon->gameObject()->SetActive(false);
        const int required = self->progressView ? self->progressView->Required() : 1;
        Promise<> filled = self->progressView ? self->progressView->SetProgress(newCount, required, false) : Promise<>::Resolved();
        filled.Then(self.get(), [self, done]() mutable {
            Tween::Interval(self->hideDelay).SetLink(self.get()).OnComplete([self, done]() mutable {
                if (!self) return;
                Tween::To([p = self->panel] { return p ? p->anchoredPosition().y : 0.f; },
                          [p = self->panel](float y) { if (p) p->SetAnchoredPosition({0.f, y}); }, self->panel->sizeDelta().y,
                          self->showHideDuration)
                    .SetEase(Ease::InQuad)
                    .SetLink(self.get())
                    .OnComplete([self, done]() mutable {
                        // Hidden before the promise resolves, so IsShown is already false for the
                        // code that waited on it.
                        if (self && self->panel) self->panel->gameObject()->SetActive(false);
                        done.Resolve();
                    });
            });
        });
    });
    return done;
}

PickupEventsGameplayScreen* PickupEventsGameplayScreen::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Banner);
    Image* panel = UIBuilder::Image(canvas, {.name = "Panel", .style = "Panel", .size = {900.f, 200.f}, .raycastTarget = false,
                                             .anchor = {0.5f, 1.f}, .position = {0.f, -330.f}, .pivot = {0.5f, 0.5f}});
    PickupEventsProgressView* progress = PickupEventsProgressView::Create(panel->transform(), {820.f, 150.f});
    // A child of the canvas, not of the panel, so the panel's slide doesn't carry it along.
    Image* icon = UIBuilder::Image(canvas, {.name = "Pickup", .size = {110.f, 110.f}, .raycastTarget = false});
    // The component sits on the canvas object, which stays active here while the panel and icon
    // are hidden.
    auto* screen = canvas->gameObject()->AddComponent<PickupEventsGameplayScreen>();
    screen->progressView = progress;
    screen->panel = panel->rectTransform();
    screen->pickupIcon = icon;
    panel->gameObject()->SetActive(false);
    icon->gameObject()->SetActive(false);
    return screen;
}
