/*
 * Plays the event's reward from the filling bar to the closed card. Create builds the canvas
 * inactive; the caller deals cards into the view and sets the bar to its start before it calls
 * Show(true). That call hooks the view's events, then runs a pause, the bar's fill and the card's
 * deal in turn. OnClose resolves the promise that Show(true) returned, and the caller then hides
 * the screen with Show(false).
 */
#include "game/retention/PickupEventsChooseRewardScreen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/retention/ChooseRewardView.h"
#include "game/retention/PickupEventsController.h"
#include "game/retention/PickupEventsProgressView.h"

Promise<> PickupEventsChooseRewardScreen::Show(bool show) {
    if (!show) {
        if (chooseRewardView) {
            // After a close these are already gone; this covers a screen hidden without one, so
            // that the next Show(true) does not hook them twice.
            chooseRewardView->Block.Remove(this, &PickupEventsChooseRewardScreen::OnEnableBlock);
            chooseRewardView->Close.Remove(this, &PickupEventsChooseRewardScreen::OnClose);
        }
        gameObject()->SetActive(false);
        return Promise<>::Resolved();
    }
    gameObject()->SetActive(true);
    if (blocker) blocker->SetActive(true);
    if (!chooseRewardView) return Promise<>::Rejected("The pickup events' reward screen has no card view");
    chooseRewardView->Show(false, true);
    chooseRewardView->Block.Add(this, &PickupEventsChooseRewardScreen::OnEnableBlock);
    chooseRewardView->Close.Add(this, &PickupEventsChooseRewardScreen::OnClose);
    // A fresh promise for each showing, since the last one may already be resolved.
    m_Closed = Promise<>();
    Ref<PickupEventsChooseRewardScreen> self = this;
    // A pause, the bar fills, then the card.
    Tween::Interval(hideDelay)
        .SetLink(this)
        .OnComplete([self] {
            if (!self || !self->progressView) return;
            // The goal comes from the bar itself, which the controller has set to 0 of the goal:
            // with a goal of 5 it now runs from 0 to 5.
            const int required = self->progressView->Required();
            self->progressView->SetProgress(required, required, false).Then(self.get(), [self] {
                if (!self || !self->chooseRewardView) return;
                self->chooseRewardView->Show(true, false);
                self->chooseRewardView->PlayIdleShakes();
                if (self->blocker) self->blocker->SetActive(false);
            });
        });
    return m_Closed;
}

void PickupEventsChooseRewardScreen::OnEnableBlock(bool enableBlock) {
    if (blocker) blocker->SetActive(enableBlock);
}

void PickupEventsChooseRewardScreen::OnClose() {
    if (chooseRewardView) {
        chooseRewardView->Block.Remove(this, &PickupEventsChooseRewardScreen::OnEnableBlock);
        chooseRewardView->Close.Remove(this, &PickupEventsChooseRewardScreen::OnClose);
    }
    // This lets the controller's TryCompleteEvent go on: it completes the event, hides the screen
    // and frees the popup queue. A second close finds nothing pending.
    if (m_Closed.IsPending()) m_Closed.Resolve();
    if (PickupEventsController* c = PickupEventsController::Instance()) c->RequestNotificationAccess();
}

PickupEventsChooseRewardScreen* PickupEventsChooseRewardScreen::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Popup);
    UIBuilder::Image(canvas, {.name = "Backdrop", .style = "Backdrop", .stretch = true});
    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(), {.name = "Area", .margins = {}});
    BoxContainer* column = UIBuilder::VBox(area->transform(), {.name = "Column", .separation = 30, .alignment = BoxAlignment::Center});
    Text* title = UIBuilder::Text(column, {.name = "Title", .text = Localization::GetTranslation("PickupEvents.Title"), .style = "Title",
                                           .size = {860, 150}, .autoSize = true});
    UIBuilder::SetLayout(title->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {860, 150}});
    PickupEventsProgressView* progress = PickupEventsProgressView::Create(column->transform(), {860.f, 160.f});
    RectTransform* cards = UIBuilder::Element(column->transform(), "Cards", {1000.f, 1300.f});
    UIBuilder::SetLayout(cards, {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {1000.f, 1300.f}});
    ChooseRewardView* view = ChooseRewardView::Create(cards->transform());
    view->titleTextSingular = Localization::GetTranslation("Rewards.TitleSingular");
    view->titleTextPlural = Localization::GetTranslation("Rewards.TitlePlural");
    // Made last so that it lies over the whole column.
    Image* block = UIBuilder::Image(canvas, {.name = "Blocker", .color = Color::clear(), .stretch = true});
    auto* screen = canvas->gameObject()->AddComponent<PickupEventsChooseRewardScreen>();
    screen->blocker = block->gameObject();
    screen->chooseRewardView = view;
    screen->progressView = progress;
    // Inactive until Show(true). The controller deals the cards before that, which is why it fills
    // in the view's settings itself.
    canvas->gameObject()->SetActive(false);
    return screen;
}
