/*
 * Puts the card-choosing view on a popup canvas and runs one choice from opening to close. Create
 * builds the canvas switched off; Show(true) then hides the view, routes its Block and Close
 * events here, fades the backdrop in and lets the view appear. Block switches the blocker, and
 * Close settles closePromise. Each Show(true) replaces that promise, so WaitUntilClose has to be
 * called after it, or the caller holds the one from the showing before.
 */
#include "game/retention/ChooseRewardScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/foundation/FadeAnimationView.h"

Promise<> ChooseRewardScreen::Show(bool show) {
    if (!show) {
        if (chooseRewardView) {
            chooseRewardView->Block.Remove(this, &ChooseRewardScreen::OnEnableBlock);
            chooseRewardView->Close.Remove(this, &ChooseRewardScreen::OnClose);
        }
        gameObject()->SetActive(false);
        return Promise<>::Resolved();
    }
    gameObject()->SetActive(true);
    // Raised by hand: the view sends its own Block(true) only once the fade has ended, and touches
    // must be held back before that.
    if (blocker) blocker->SetActive(true);
    if (!chooseRewardView) return Promise<>::Rejected("The card screen has no card view");
    chooseRewardView->Show(false, true);
    // Removed before being added, so a second Show(true) with no hide between does not leave each
    // route in twice.
    chooseRewardView->Block.Remove(this, &ChooseRewardScreen::OnEnableBlock);
    chooseRewardView->Close.Remove(this, &ChooseRewardScreen::OnClose);
    chooseRewardView->Block.Add(this, &ChooseRewardScreen::OnEnableBlock);
    chooseRewardView->Close.Add(this, &ChooseRewardScreen::OnClose);
    closePromise = Promise<>();
    Promise<> faded = showAnimation ? showAnimation->Play(false, true) : Promise<>::Resolved();
    // The view is looked up again because it may be destroyed while the backdrop fades.
    return faded.Then(this, [this] { return chooseRewardView ? chooseRewardView->Show(true, false) : Promise<>::Resolved(); });
}

void ChooseRewardScreen::OnEnableBlock(bool enableBlock) {
    if (blocker) blocker->SetActive(enableBlock);
}

void ChooseRewardScreen::OnClose() {
    // A second tap finds the promise already settled and changes nothing.
    if (closePromise.IsPending()) closePromise.Resolve();
}

ChooseRewardScreen* ChooseRewardScreen::Create() {
    Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Popup);
    Image* backdrop = UIBuilder::Image(canvas, {.name = "Backdrop", .style = "Backdrop", .stretch = true});
    auto* fade = backdrop->gameObject()->AddComponent<FadeAnimationView>();
    fade->duration = 0.2f;
    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(), {.name = "Area", .margins = {}});
    ChooseRewardView* view = ChooseRewardView::Create(area->transform());
    view->cardScale = 1.6f;  // two cards side by side fit a narrow phone
    // These replace the titles the view's own Create has set; SetCards picks one of them, so they
    // must be in place before it runs.
    view->titleTextSingular = Localization::GetTranslation("DailyRewards.ChooseSingular");
    view->titleTextPlural = Localization::GetTranslation("DailyRewards.ChoosePlural");
    // Over the view: takes every touch while the view is busy.
    Image* block = UIBuilder::Image(canvas, {.name = "Blocker", .color = Color::clear(), .stretch = true});
    auto* screen = canvas->gameObject()->AddComponent<ChooseRewardScreen>();
    screen->blocker = block->gameObject();
    screen->chooseRewardView = view;
    screen->showAnimation = fade;
    canvas->gameObject()->SetActive(false);
    return screen;
}
