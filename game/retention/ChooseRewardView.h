// The card-choosing view: a title, a row of face-down cards and the OK and
// "No thanks" buttons. The player turns cards over; the first
// `freeCardAmount` turned cards are granted at once (ClaimReward with
// isFreeReward true), each further one shows a rewarded-video button and is
// granted after a watched video (isFreeReward false). The contents are
// dealt in the order given, whichever card is tapped.
//
//   view->SetCards(cards, 1);
//   view->Show(true, false);                 // the player turns the cards
//   view->WaitForCloseClicked().Then(...);   // OK or "No thanks"
//
// Used by the daily rewards' card screen, the free gift, the pickup events'
// reward screen and the unlocked-skin prompt; each builds its own with
// Create under its screen's root.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/promise/Promise.h"
#include "game/retention/ConcreteCardModel.h"
#include "game/retention/RewardSettingsModel.h"

class Button;
class CardView;
class GameObject;
class RectTransform;
class Text;
class Transform;
class UiScaleAnimationView;

class ChooseRewardView : public Component {
public:
    // Paths of its controls under the view's root object.
    static constexpr const char* kOkPath = "Column/Buttons/Ok";
    static constexpr const char* kNoThanksPath = "Column/Buttons/NoThanks";
    static constexpr const char* kCardsPath = "Column/Cards";  // children "Card0", "Card1", ...
    static constexpr float kNoThanksDelay = 4.f;
    static constexpr float kInstantFlipStep = 1.5f;

    Event<> Close;
    Event<const ConcreteCardModel&, bool> ClaimReward;  // the card, isFreeReward
    Event<bool> Block;

    const RewardSettingsModel* settings = nullptr;  // the card templates (CardView::Settings() by default)
    float cardScale = 2.f;
    float idleShakeInterval = 1.f;
    std::string titleTextSingular;
    std::string titleTextPlural;
    bool showNoThanks = false;
    Ref<Button> okButton;
    Ref<Button> noThanksButton;
    Ref<Transform> gridLayout;
    Ref<Text> titleText;
    std::vector<Ref<CardView>> cards;
    std::deque<ConcreteCardModel> cardContents;
    std::vector<Ref<CardView>> rewardedCards;
    Ref<UiScaleAnimationView> showAnimation;
    Ref<UiScaleAnimationView> okAnimation;
    Ref<UiScaleAnimationView> noThanksAnimation;
    bool showTutorial = false;
    bool isOkButtonShown = false;
    Promise<> closePromise;
    int freeCardAmount = 0;

    void Awake() override;

    void SetCards(const std::vector<ConcreteCardModel>& newCards, int freeAmount);
    // Showing: the view comes up, then (instantly) every card turns by
    // itself, 1.5 s, 3 s, 4.5 s ... apart, or (not instantly) the player
    // turns them. Hiding stops its timed sequences.
    Promise<> Show(bool show, bool instantly);
    Promise<> WaitForCloseClicked() { return closePromise; }
    void ShowTutorial();
    void PlayIdleShakes();
    void OnCardClick(CardView* card);
    void OnCardRvClick(CardView* card);
    void GiveRewardForCard(CardView* card, bool isFreeReward);
    void ShowNoThanksButton();
    void ShowContinueButton();
    void ResetToDefault();
    // The OK and "No thanks" buttons.
    void OnCloseClicked();

    // The view under `parent` (stretched over it), hidden.
    static ChooseRewardView* Create(Transform* parent, const std::string& name = "ChooseRewardView");

private:
    Routine FlipAll();
    Routine NoThanksLater();
    Routine IdleShakes();
    int m_Turned = 0;
};
