/*
 * Shows one reward card as a popup and reports its closing and its claim. Setup stores the card,
 * then Show(true) queues a popup whose callback builds the window, hooks the view's events to this
 * component and starts the timed turn of the card. A claim is passed on through ClaimReward; a
 * close resolves closePromise and takes the popup down. The blocker, view and sequence are built
 * anew for each popup.
 */
#include "game/retention/FreeGiftScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/foundation/AnimationSequenceController.h"
#include "game/foundation/PromiseTools.h"
#include "game/foundation/UiScaleAnimationView.h"
#include "game/retention/ChooseRewardView.h"
#include "game/retention/PickupEventsSettingsModel.h"

void FreeGiftScreen::Setup(const ConcreteCardModel& card) { m_Card = card; }

void FreeGiftScreen::OnEnableBlock(bool enableBlock) {
    if (blocker) blocker->SetActive(enableBlock);
}

void FreeGiftScreen::OnClose() {
    // The pending test lets a repeated close pass without resolving again. The name check keeps a
    // late close from taking down another popup that has opened since.
    if (closePromise.IsPending()) closePromise.Resolve();
    if (PopupService* popups = PopupService::Instance())
        if (popups->openName() == kPopupName) popups->Close();
}

void FreeGiftScreen::OnViewClaim(const ConcreteCardModel& card, bool isFreeReward) { ClaimReward.Invoke(card, isFreeReward); }

Promise<> FreeGiftScreen::Show(bool show) {
    if (!show) {
        m_Open = false;
        return Promise<>::Resolved();
    }
    PopupService* popups = PopupService::Instance();
    if (!popups) return Promise<>::Rejected("no popup service in the scene for the free gift");
    closePromise = Promise<>();
    m_Open = true;
    Ref<FreeGiftScreen> self(this);
    // Copied now because the popup may wait in the queue: a Setup called meanwhile changes the
    // next gift, not this one.
    const ConcreteCardModel card = m_Card;
    return popups->Show(kPopupName, [self, card](RectTransform* window) {
        FreeGiftScreen* screen = self.get();
        if (!screen) return;
        // As wide as the screen allows (a tall phone is narrower in canvas units), 1300 high.
        window->SetAnchors({0.f, 0.5f}, {1.f, 0.5f});
        // The anchors span the full width, so the x offsets are margins: a canvas 1080 units wide
        // leaves 1020.
        window->SetOffsetMin({30.f, -650.f});
        window->SetOffsetMax({-30.f, 650.f});
        RectTransform* content = UIBuilder::Element(window->transform(), "Content");
        content->Stretch();
        UIBuilder::Image(content, {.name = "Panel", .style = "PopupPanel", .raycastTarget = false, .stretch = true});
        ChooseRewardView* view = ChooseRewardView::Create(content->transform());
        view->cardScale = 1.4f;
        view->showNoThanks = true;
        view->titleTextSingular = Localization::GetTranslation("FreeGift.Title");
        view->titleTextPlural = Localization::GetTranslation("FreeGift.TitlePlural");
        Image* block = UIBuilder::Image(content, {.name = "Blocker", .color = Color::clear(), .stretch = true});
        screen->blocker = block->gameObject();
        screen->chooseRewardView = view;
        auto* sequence = content->gameObject()->AddComponent<AnimationSequenceController>();
        screen->animationSequence = sequence;
        // The card has no free turn: it is taken through a video.
        view->SetCards({card}, 0);
        view->Show(false, true);
        view->Block.Add(screen, &FreeGiftScreen::OnEnableBlock);
        view->Close.Add(screen, &FreeGiftScreen::OnClose);
        view->ClaimReward.Add(screen, &FreeGiftScreen::OnViewClaim);
        screen->OnEnableBlock(true);
        const float hideDelay = PickupEventsSettingsModel::Current()->hideDelay;
        Ref<ChooseRewardView> shown(view);
        sequence->Play(true)
            .Then(screen, [hideDelay] { return PromiseTools::Duration(hideDelay); })
            .Then(screen, [shown] { return shown ? shown->Show(true, true) : Promise<>::Resolved(); })
            .Then(screen, [shown] {
                if (shown) shown->PlayIdleShakes();
            });
    }).Then(this, [this] {
        // Settles closePromise here too, in case the popup went away without OnClose.
        m_Open = false;
        if (closePromise.IsPending()) closePromise.Resolve();
    });
}
