// The free gift's screen: one reward card in the popup queue (so it waits
// behind any card screen already open). After the pickup events'
// `hideDelay` the card turns over by itself; it is taken with a rewarded
// video, or left with "No thanks".
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/promise/Promise.h"
#include "game/retention/ConcreteCardModel.h"

class AnimationSequenceController;
class ChooseRewardView;
class GameObject;

class FreeGiftScreen : public Component {
public:
    static constexpr const char* kPopupName = "FreeGift";
    // Paths under the popup service's canvas while the gift is open.
    static constexpr const char* kViewPath = "Popups/FreeGift/Window/Content/ChooseRewardView";

    Ref<GameObject> blocker;
    Ref<ChooseRewardView> chooseRewardView;  // while the gift is open
    Ref<AnimationSequenceController> animationSequence;
    Promise<> closePromise;
    // Raised when the view grants the card.
    Event<const ConcreteCardModel&, bool> ClaimReward;

    // The card the next Show(true) offers.
    void Setup(const ConcreteCardModel& card);
    // Showing: resolves once the player has closed the gift (and the popup
    // has gone). Hiding: an already resolved promise.
    Promise<> Show(bool show);
    ChooseRewardView* View() const { return chooseRewardView.get(); }
    void OnEnableBlock(bool enableBlock);
    void OnClose();
    bool IsOpen() const { return m_Open; }

private:
    void OnViewClaim(const ConcreteCardModel& card, bool isFreeReward);
    ConcreteCardModel m_Card;
    bool m_Open = false;
};
