/*
 * Builds the prompt's canvas in code, then runs each showing as a coroutine tied to a promise.
 * Setup fills in the progress text and deals the cards; Show(true) writes the star total, hooks
 * the card view's Block and Close events and starts ShowSequence, which brings the cards up after
 * a delay. Closing resolves closePromise, which both answers the caller and lets the coroutine end
 * by unhooking the events. The blocker is shared: Show raises it, ShowSequence drops it, and Block
 * events switch it as the card view asks.
 */
#include "game/ui/SkinUnlockedScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/core/StarManager.h"
#include "game/foundation/UiScaleAnimationView.h"
#include "game/retention/CardView.h"
#include "game/retention/ChooseRewardView.h"
#include "game/retention/PickupEventsSettingsModel.h"
#include "game/ui/ThemeMetrics.h"

// SkinUnlockedScreen [Backdrop, Area [Header [Stars [StarIcon, Total], Progress], ChooseRewardView], Blocker]
SkinUnlockedScreen* SkinUnlockedScreen::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Popup);
    UIBuilder::Image(canvas, {.name = "Backdrop", .style = "Backdrop", .stretch = true});
    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(), {.name = "Area", .margins = {.top = 60.f}});
    // The star total and the way to the skin, above the cards.
    BoxContainer* header = UIBuilder::VBox(area->transform(), {.name = "Header", .separation = 10.f, .alignment = BoxAlignment::Begin});
    RectTransform* headerRect = header->GetComponent<RectTransform>();
    // Stretched along the area's top edge: a zero width delta keeps the area's full width, and the
    // pivot at the top makes the 300 units of height hang downwards.
    headerRect->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    headerRect->SetPivot({0.5f, 1.f});
    headerRect->SetSizeDelta({0.f, 300.f});
    headerRect->SetAnchoredPosition({0.f, 0.f});
    BoxContainer* row = UIBuilder::HBox(header->transform(), {.name = "Stars", .separation = 20.f, .horizontal = SizeFlags::ShrinkCenter});
    RectTransform* icon = UIBuilder::Element(row->transform(), "StarIcon", {110.f, 110.f});
    UIBuilder::SetLayout(icon, {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = {110.f, 110.f}});
    UIBuilder::Image(icon, {.name = "Mark", .sprite = "star", .style = "StarOn", .raycastTarget = false, .stretch = true});
    Text* total = UIBuilder::Text(row, {.name = "Total", .style = "Counter", .size = {260.f, 120.f}, .autoSize = true});
    UIBuilder::SetLayout(total->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {260.f, 120.f}});
    Text* way = UIBuilder::Text(header, {.name = "Progress", .style = "Body", .size = {600.f, 90.f}, .autoSize = true});
    UIBuilder::SetLayout(way->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {600.f, 90.f}});
    ChooseRewardView* view = ChooseRewardView::Create(area->transform());
    // Cards are dealt before the view first wakes: it needs its templates from the start.
    view->settings = &CardView::Settings();
    // Two cards side by side within a phone's width.
    view->cardScale = 1.6f;
    view->titleTextSingular = Localization::GetTranslation("SkinPrompt.Title");
    view->titleTextPlural = Localization::GetTranslation("SkinPrompt.Title");
    // Over everything: takes every touch while the view is busy.
    Image* block = UIBuilder::Image(canvas, {.name = "Blocker", .color = Color::clear(), .stretch = true});
    auto* screen = canvas->gameObject()->AddComponent<SkinUnlockedScreen>();
    screen->blocker = block->gameObject();
    screen->stars = total;
    screen->progress = way;
    screen->chooseRewardView = view;
    auto* pop = header->gameObject()->AddComponent<UiScaleAnimationView>();
    pop->duration = 0.3f;
    screen->showAnimation = pop;
    canvas->gameObject()->SetActive(false);
    return screen;
}

void SkinUnlockedScreen::Setup(const std::string& progressText, const std::vector<ConcreteCardModel>& cards) {
    if (progress) progress->text = progressText;
    if (chooseRewardView) chooseRewardView->SetCards(cards, 1);
}

bool SkinUnlockedScreen::IsShowing() const { return gameObject()->activeSelf(); }

// Called before hooking, on switching off and at the end of the sequence, so it may run when
// nothing is hooked.
void SkinUnlockedScreen::RemoveRoutes() {
    if (!chooseRewardView) return;
    chooseRewardView->Block.Remove(this, &SkinUnlockedScreen::OnEnableBlock);
    chooseRewardView->Close.Remove(this, &SkinUnlockedScreen::OnClose);
}

Promise<> SkinUnlockedScreen::Show(bool show) {
    if (!show) {
        RemoveRoutes();
        gameObject()->SetActive(false);
        return Promise<>::Resolved();
    }
    gameObject()->SetActive(true);
    if (blocker) blocker->SetActive(true);
    if (!chooseRewardView) return Promise<>::Rejected("The prompt has no card view");
    // The cards stay down for now; ShowSequence brings them up with the opposite arguments once
    // the delay is over.
    chooseRewardView->Show(false, true);
    if (stars)
        if (StarManager* s = StarManager::Instance()) stars->text = std::to_string(s->CumulatedStars());
    // Each showing needs a fresh promise, made before the coroutine starts: with the last one,
    // already resolved, OnClose would do nothing and the sequence's final wait would end at once.
    closePromise = Promise<>();
    // Unhooked first, so that a second Show(true) without a close between does not hook the
    // handlers twice.
    RemoveRoutes();
    chooseRewardView->Block.Add(this, &SkinUnlockedScreen::OnEnableBlock);
    chooseRewardView->Close.Add(this, &SkinUnlockedScreen::OnClose);
    StartCoroutine(ShowSequence());
    return closePromise;
}

Routine SkinUnlockedScreen::ShowSequence() {
    if (showAnimation) showAnimation->Play(false, true);
    // The player sees what the skin cost before the cards come.
    auto settings = PickupEventsSettingsModel::Current();
    // With no current settings the delay comes from a default-made model.
    const float hideDelay = settings ? settings->hideDelay : PickupEventsSettingsModel().hideDelay;
    // Real time, so the cards still come while the game's time scale is 0.
    co_await WaitForSecondsRealtime(hideDelay);
    if (chooseRewardView) {
        chooseRewardView->Show(true, false);
        chooseRewardView->PlayIdleShakes();
    }
    if (blocker) blocker->SetActive(false);
    // Holds the coroutine until OnClose settles the promise. The handlers then come off here, not
    // inside OnClose, which runs while Close is still being raised.
    co_await WaitWhile([this] { return closePromise.IsPending(); });
    RemoveRoutes();
}

void SkinUnlockedScreen::OnEnableBlock(bool enableBlock) {
    if (blocker) blocker->SetActive(enableBlock);
}

void SkinUnlockedScreen::OnClose() {
    // A repeated Close finds the promise settled and is ignored, so one showing resolves once.
    if (closePromise.IsPending()) closePromise.Resolve();
}
