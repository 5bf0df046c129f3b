/*
 * Deals cards face down, turns them and pays out their contents. SetCards must come before each
 * Show(true), because it refills the queue of contents and resets the count of turned cards that
 * decides when a button appears. A tap, or FlipAll in the instant mode, goes through OnCardClick,
 * which grants the card or offers it for a video; both kinds of grant end in GiveRewardForCard.
 * Block tells the owner when to hold back touches, ClaimReward hands over a reward, and Close with
 * closePromise reports the end.
 */
#include "game/retention/ChooseRewardView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/foundation/UiScaleAnimationView.h"
#include "game/publishing/TavlorMediator.h"
#include "game/retention/CardView.h"

// Settings given by the owner beforehand are kept. SetCards has the same fallback, so it also
// works when it runs before this.
void ChooseRewardView::Awake() {
    if (!settings) settings = &CardView::Settings();
}

void ChooseRewardView::SetCards(const std::vector<ConcreteCardModel>& newCards, int freeAmount) {
    freeCardAmount = freeAmount;
    if (gridLayout) {
        // Walks a copy, since removing children may change the list under the loop. The old cards
        // are renamed and switched off first, so a lookup of "Card0" does not find one that is
        // still on its way out.
        for (Transform* child : std::vector<Transform*>(gridLayout->children())) {
            child->gameObject()->SetName("Gone");
            child->gameObject()->SetActive(false);
            Object::Destroy(child->gameObject());
        }
    }
    cards.clear();
    cardContents.clear();
    rewardedCards.clear();
    m_Turned = 0;
    for (size_t i = 0; i < newCards.size(); ++i) {
        const ConcreteCardModel& content = newCards[i];
        cardContents.push_back(content);
        CardView* card = CardView::Create(settings ? *settings : CardView::Settings(), content.cardType, gridLayout.get(), "Card" + std::to_string(i));
        if (!card) {
            Debug::LogError(std::string("No card template for the card type ") + CardTypeName(content.cardType));
            continue;
        }
        card->SetRotation(0.f);
        card->SetScale(cardScale);
        card->SetShowRv(false);
        card->SetFlipped(false, false);
        card->SetInteractable(true);
        card->SetTutorialEnabled(false);
        card->Click.Add(this, &ChooseRewardView::OnCardClick);
        card->RvClick.Add(this, &ChooseRewardView::OnCardRvClick);
        cards.push_back(card);
    }
    // An empty deal takes the singular title too.
    if (titleText) titleText->text = newCards.size() < 2 ? titleTextSingular : titleTextPlural;
}

Promise<> ChooseRewardView::Show(bool show, bool instantly) {
    if (show) {
        // Buttons left over from an earlier showing are put away; the first turned card brings one
        // back.
        if (okAnimation) okAnimation->Rewind(false);
        if (noThanksAnimation) noThanksAnimation->Rewind(false);
        if (okButton) okButton->gameObject()->SetActive(false);
        if (noThanksButton) noThanksButton->gameObject()->SetActive(false);
        isOkButtonShown = false;
    }
    Block.Invoke(true);
    if (show) {
        gameObject()->SetActive(true);
        closePromise = Promise<>();
        Promise<> shown = showAnimation ? showAnimation->Play(false, true) : Promise<>::Resolved();
        // A promise of its own, because the instant mode is finished only after the cards have
        // turned, well after the view's animation has ended.
        Promise<> done;
        shown.Then(this, [this, instantly, done]() mutable {
            if (!instantly) {
                ShowTutorial();
                Block.Invoke(false);
                done.Resolve();
                return;
            }
            // The coroutine takes its data as parameters, which are copied into its frame.
            // Captures would live in the lambda object, a temporary that is gone after this
            // statement while the coroutine still waits.
            StartCoroutine([](ChooseRewardView* self, Promise<> finished) -> Routine {
                co_await self->FlipAll();
                self->Block.Invoke(false);
                finished.Resolve();
            }(this, done));
        });
        return done;
    }
    // Ends any flip sequence, delayed "No thanks" or idle shaking, so none of them acts on a
    // hidden view.
    StopAllCoroutines();
    // This path sends no Block(false). ChooseRewardScreen hides the view this way just before its
    // fade, and its blocker stays up throughout.
    if (instantly) {
        gameObject()->SetActive(false);
        return Promise<>::Resolved();
    }
    Promise<> hidden = showAnimation ? showAnimation->Play(false, false) : Promise<>::Resolved();
    return hidden.Then(this, [this] {
        gameObject()->SetActive(false);
        Block.Invoke(false);
    });
}

void ChooseRewardView::ShowTutorial() {
    if (showTutorial && !cards.empty() && cards.front()) cards.front()->SetTutorialEnabled(true);
    // Cleared even when there was no card to mark, so one request gives at most one hint.
    showTutorial = false;
}

// The pause itself grows by 1.5 s each time: gaps of 1.5, 3 and 4.5 s turn four cards at 0, 1.5,
// 4.5 and 9 s.
Routine ChooseRewardView::FlipAll() {
    float wait = 0.f;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) {
            wait += kInstantFlipStep;
            co_await WaitForSeconds(wait);
        }
        // The index is tested again because SetCards may have shortened the list during the wait.
        // Going through Click gives the same path as a tap, and a card already turned has no
        // OnCardClick route left.
        if (CardView* card = i < cards.size() ? cards[i].get() : nullptr) card->Click.Invoke(card);
    }
}

void ChooseRewardView::OnCardClick(CardView* card) {
    if (!card) return;
    // Dropping the route makes a card turn once and draw one content from the queue.
    card->Click.Remove(this, &ChooseRewardView::OnCardClick);
    if (!cardContents.empty()) {
        card->SetCardContent(cardContents.front());
        cardContents.pop_front();
    }
    card->SetTutorialEnabled(false);
    card->SetInteractable(false);
    card->SetFlipped(true, true);
    // With one free card, the first turn finds 0 < 1 and is granted, the second finds 1 < 1 false
    // and gets the video button. The cast keeps the comparison signed, so a negative amount means
    // no free cards instead of a huge number.
    if (static_cast<int>(rewardedCards.size()) < freeCardAmount) GiveRewardForCard(card, true);
    else card->SetShowRv(true);
    // Only the first turned card starts a button: "No thanks" after its delay, or OK at once.
    if (m_Turned++ == 0) {
        if (showNoThanks) ShowNoThanksButton();
        else ShowContinueButton();
        isOkButtonShown = true;
    }
}

void ChooseRewardView::OnCardRvClick(CardView* card) {
    // No video to show: the button does nothing (the screen is never locked
    // waiting for a completion that cannot come).
    if (!card || !Tavlor::IsRewardedVideoAvailable()) return;
    // Touches are held from here until the video reports back, whether it succeeded or not.
    Block.Invoke(true);
    // The video can outlast the screen, so the callback holds Refs and checks them instead of
    // keeping bare pointers.
    Ref<ChooseRewardView> self(this);
    Ref<CardView> turned(card);
    auto done = [self, turned](bool success) {
        ChooseRewardView* view = self.get();
        if (!view) return;
        if (success && turned) {
            view->GiveRewardForCard(turned.get(), false);
            // Once the last card is won there is nothing left to decline, so OK takes over. With
            // two cards and one free, a single watched video gives 2 >= 2.
            if (view->rewardedCards.size() >= view->cards.size()) view->ShowContinueButton();
        }
        view->Block.Invoke(false);
    };
    if (TavlorMediator* mediator = TavlorMediator::Instance()) mediator->ShowRewardedVideo(done, nullptr);
    else Tavlor::ShowRewardedVideo(done, nullptr);
}

// Every grant has to pass through here, because the length of rewardedCards serves both as the
// count of used free cards and as the test for all cards won. The card is added before ClaimReward
// goes out, so listeners already see it counted.
void ChooseRewardView::GiveRewardForCard(CardView* card, bool isFreeReward) {
    if (!card) return;
    card->SetShowRv(false);
    rewardedCards.push_back(card);
    ClaimReward.Invoke(card->concreteCardModel, isFreeReward);
}

Routine ChooseRewardView::NoThanksLater() {
    co_await WaitForSeconds(kNoThanksDelay);
    // The flag is also set when "No thanks" is merely scheduled, so the OK button's own state is
    // checked as well. If videos won all the cards during the delay, OK is up and "No thanks"
    // stays hidden.
    if (isOkButtonShown && okButton && okButton->gameObject()->activeSelf()) co_return;
    if (noThanksButton) noThanksButton->gameObject()->SetActive(true);
    if (noThanksAnimation) noThanksAnimation->Play(false, true);
}

void ChooseRewardView::ShowNoThanksButton() { StartCoroutine(NoThanksLater()); }

void ChooseRewardView::ShowContinueButton() {
    // Both buttons share one place, so one goes before the other comes.
    if (noThanksButton) noThanksButton->gameObject()->SetActive(false);
    if (okButton) okButton->gameObject()->SetActive(true);
    if (okAnimation) okAnimation->Play(false, true);
}

// Shakes one face-down card per interval, so with three cards and 1 s each card's turn comes every
// 3 s. A pass over a non-empty list waits at least once, and a zero or negative interval becomes 1
// s, so the loop cannot spin without yielding. It ends when a pass starts with no cards.
Routine ChooseRewardView::IdleShakes() {
    while (true) {
        if (cards.empty()) co_return;
        for (size_t i = 0; i < cards.size(); ++i) {
            if (CardView* card = cards[i].get(); card && !card->IsFaceUp()) card->PlayIdleShake();
            co_await WaitForSeconds(idleShakeInterval > 0.f ? idleShakeInterval : 1.f);
        }
    }
}

void ChooseRewardView::PlayIdleShakes() { StartCoroutine(IdleShakes()); }

// Serves OK and "No thanks" alike; listeners are not told which was pressed. Show(true) makes a
// fresh closePromise, so it has to be fetched after that call.
void ChooseRewardView::OnCloseClicked() {
    if (closePromise.IsPending()) closePromise.Resolve();
    Close.Invoke();
}

void ChooseRewardView::ResetToDefault() {
    // Stopped first, so no timed sequence meets the emptied list or brings a button back.
    StopAllCoroutines();
    SetCards({}, 0);
    if (okButton) okButton->gameObject()->SetActive(false);
    if (noThanksButton) noThanksButton->gameObject()->SetActive(false);
    isOkButtonShown = false;
    showTutorial = false;
}

ChooseRewardView* ChooseRewardView::Create(Transform* parent, const std::string& name) {
    RectTransform* root = UIBuilder::Element(parent, name);
    root->Stretch();
    BoxContainer* column = UIBuilder::VBox(root->transform(), {.name = "Column", .separation = 50.f, .alignment = BoxAlignment::Center});
    Text* title = UIBuilder::Text(column, {.name = "Title", .style = "Title", .size = {760, 150}, .autoSize = true});
    UIBuilder::SetLayout(title->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {760, 150}});
    BoxContainer* row = UIBuilder::HBox(column->transform(), {.name = "Cards", .separation = 50.f, .alignment = BoxAlignment::Center,
                                                               .vertical = SizeFlags::ShrinkCenter});
    // A plain box of fixed size holding both buttons in the same spot. Its minimum size keeps the
    // column from shifting when a button appears.
    RectTransform* buttons = UIBuilder::Element(column->transform(), "Buttons", {620, 170});
    UIBuilder::SetLayout(buttons, {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {620, 170}});
    Button* ok = UIBuilder::Button(buttons, {.name = "Ok", .label = Localization::GetTranslation("Rewards.Ok"), .style = "ButtonPrimary",
                                             .size = {560, 160}});
    Button* noThanks = UIBuilder::Button(buttons, {.name = "NoThanks", .label = Localization::GetTranslation("Rewards.NoThanks"),
                                                   .style = "ButtonSecondary", .size = {560, 140}});
    auto pop = [](GameObject* g) {
        auto* a = g->AddComponent<UiScaleAnimationView>();
        a->duration = 0.3f;
        return a;
    };
    auto* view = root->gameObject()->AddComponent<ChooseRewardView>();
    view->titleText = title;
    view->gridLayout = row->transform();
    view->okButton = ok;
    ok->onClick.Add(view, [view] { view->OnCloseClicked(); });
    noThanks->onClick.Add(view, [view] { view->OnCloseClicked(); });
    view->noThanksButton = noThanks;
    view->okAnimation = pop(ok->gameObject());
    view->noThanksAnimation = pop(noThanks->gameObject());
    // The animation sits on the column, so title, cards and buttons move as one while the root
    // stays stretched over its parent.
    auto* show = pop(column->gameObject());
    show->fromMultiplier = 0.6f;
    view->showAnimation = show;
    view->titleTextSingular = Localization::GetTranslation("Rewards.TitleSingular");
    view->titleTextPlural = Localization::GetTranslation("Rewards.TitlePlural");
    ok->gameObject()->SetActive(false);
    noThanks->gameObject()->SetActive(false);
    root->gameObject()->SetActive(false);
    return view;
}
